#pragma once
// A line of text as Qt's own text layout shapes it in a QFont: Qt's font database picks the face
// and, unless the font turns merging off, other fonts for the characters it lacks. For text drawn
// in a font that Qt's database holds (an application font, the machine's fonts); a collection's
// file on its own is shaped by TextShaper.

#include "fontfiles/ShapedText.h"

#include <QFont>
#include <QString>

// The text on one line however long (only a line separator, U+2028, ends it early), starting at
// x = 0 whichever way it runs, baseline at y = 0. Empty when Qt lays out no glyph.
ShapedText layOutOneLine(const QString& text, const QFont& font);
