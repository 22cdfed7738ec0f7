#pragma once
// Who the program says it is: its name and version (from the build's project version), and the
// icon every window shows.

class QCoreApplication;

// Sets the application's name and version; with a GUI application also the windows' icon.
void setUpApplicationIdentity(QCoreApplication& application);

// When the command line asks for the version (--version), prints it and returns true; the program
// then ends without opening a window.
bool printVersionIfAsked(int argc, char** argv);
