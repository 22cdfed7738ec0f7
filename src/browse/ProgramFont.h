#pragma once
// The text font of the program's windows. Texts are measured in it for the button row's layout,
// so it is set once, as the application's font, before any window exists: every control draws in
// the font its width was measured in.
//
// Its size follows the desktop's: 11 pixels (the size the row was laid out for) when the desktop's
// font is Qt's own default of 9 points, and as much larger or smaller as the desktop's font is.
// QT_FONT_DPI and the screen's scale enlarge it as they enlarge everything.

#include <QFont>

// Liberation Sans (metric twin of Arial; Debian's fonts-liberation2), fontconfig substituting a
// sans serif without it, at the size programFontPixels() gives for the desktop's font.
QFont programFont();

// The program's text size in pixels for a desktop whose general font is `desktop`.
int programFontPixels(const QFont& desktop);

// How much larger than the size the layouts were drawn for the program's text is (1: as drawn).
double programTextScale();

// Makes programFont() the application's font. Needs the QApplication.
void applyProgramFont();
