#pragma once
// One line of text as shaped (by Qt in the collection tool, by the program's own shaper for a
// folder's covers), ready to paint.

#include <QGlyphRun>
#include <QList>
#include <QRectF>

struct ShapedLine {
    QList<QGlyphRun> runs; // positions relative to the line's origin, baseline at y = 0
    QRectF ink;            // the union of the glyphs' outlines, same coordinates
    qreal ascent = 0;      // the font's, for placing lines of one picture alike
    qreal descent = 0;
    int pixelSize = 0;
};
