#pragma once
// The text font of the program's windows. Texts are measured in it for the button row's layout,
// so it is set once, as the application's font, before any window exists: every control draws in
// the font its width was measured in.

#include <QFont>

// Liberation Sans (metric twin of Arial; Debian's fonts-liberation2) at 11 pixels, close to the
// width of the texts the row was laid out for; fontconfig substitutes a sans serif without it.
QFont programFont();

// Makes programFont() the application's font. Needs the QApplication.
void applyProgramFont();
