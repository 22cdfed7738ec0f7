#pragma once
// The text font of the program's windows. Texts are measured in it for the button row's layout,
// so it is set once, as the application's font, before any window exists: every control draws in
// the font its width was measured in.
//
// Its size follows the desktop's: 11 pixels (the size the windows were laid out for) when the
// desktop's font is Qt's own default of 9 points, and as much larger or smaller as the desktop's
// font is; the windows' layouts grow with it by desktopTextScale(). QT_FONT_DPI and the screen's
// scale enlarge it as they enlarge everything.

#include <QFont>

// Liberation Sans (metric twin of Arial; Debian's fonts-liberation2), fontconfig substituting a
// sans serif without it, at desktopTextPixels().
QFont programFont();
// The same font for a layout drawn at `scale` times its size: 11 pixels times `scale`, rounded.
QFont programFontAt(double scale);

// The program's text size in pixels for a desktop whose general font is `desktop`.
int programFontPixels(const QFont& desktop);

// programFontPixels() for the desktop's general font (Qt's default font, which its platform theme
// reads from the desktop).
int desktopTextPixels();
// How much larger than the size the layouts were drawn for the desktop asks the text to be: the
// scale the windows' layouts grow by.
double desktopTextScale();

// Makes programFont() the application's font. Needs the QApplication.
void applyProgramFont();
