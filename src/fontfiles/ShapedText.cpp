#include "fontfiles/ShapedText.h"

#include <QRawFont>

QRectF glyphInk(const QList<QGlyphRun>& runs) {
    QRectF ink;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF box = font.boundingRect(glyphs[i]).translated(positions[i]);
            if (!box.isEmpty())
                ink = ink.isNull() ? box : ink.united(box);
        }
    }
    return ink;
}
