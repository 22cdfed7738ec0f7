#pragma once
// The text font of the program's windows. Texts are measured in it for the button row's layout,
// so it is set once, as the application's font, before any window exists: every control draws in
// the font its width was measured in.
//
// It is drawn at 11 pixels, the size the windows' fixed layouts were drawn for (their button heights
// and bands do not grow with the text). QT_FONT_DPI and the screen's scale enlarge it as they
// enlarge everything. The size the desktop's own font asks for (as much larger or smaller than 11
// pixels as the desktop's font is than Qt's default of 9 points) is desktopTextPixels().

#include <QFont>

// Liberation Sans (metric twin of Arial; Debian's fonts-liberation2), fontconfig substituting a
// sans serif without it, at 11 pixels.
QFont programFont();

// The program's text size in pixels for a desktop whose general font is `desktop`.
int programFontPixels(const QFont& desktop);

// programFontPixels() for the desktop's general font (Qt's default font, which its platform theme
// reads from the desktop).
int desktopTextPixels();
// How much larger than the size the layouts were drawn for the desktop asks the text to be.
double desktopTextScale();

// Makes programFont() the application's font. Needs the QApplication.
void applyProgramFont();
