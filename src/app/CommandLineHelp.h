#pragma once
// The program's usage, for --help: its arguments, the switch /nogl, --version and the environment
// it reads, in the user's language.

class QString;

// The usage text.
QString usageText();

// When the command line asks for the usage (--help or -h), prints it and returns true; the program
// then ends without opening a window.
bool printHelpIfAsked(int argc, char** argv);
