#pragma once
// One line of text shaped, whichever shaper made it (HarfBuzz with exactly one file, or Qt's own
// text layout), ready for QPainter::drawGlyphRun.

#include <QGlyphRun>
#include <QList>
#include <QRectF>

struct ShapedText {
    QList<QGlyphRun> runs; // positions relative to the line's start, baseline at y = 0
    qreal advance = 0;     // the line's width
    qreal ascent = 0;      // the font's, at the size shaped (Qt's layout: the line's)
    qreal descent = 0;
    QRectF ink;               // the union of the glyphs' outlines, same coordinates
    bool lacksGlyphs = false; // a character is not in the font: the line holds its missing glyph
    bool isEmpty() const { return runs.isEmpty(); }
};

// The union of the glyphs' outlines, in the runs' coordinates.
QRectF glyphInk(const QList<QGlyphRun>& runs);
