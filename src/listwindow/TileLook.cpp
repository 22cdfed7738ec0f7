#include "listwindow/TileLook.h"

#include <cmath>

TileParts tileParts(const TileLook& look, const QRectF& tile) {
    TileParts parts;
    parts.inner = tile.marginsRemoved(look.margins);
    const qreal band = std::min(look.nameBandHeight, std::max<qreal>(parts.inner.height(), 0));
    parts.nameBand = QRectF(parts.inner.left(), parts.inner.bottom() - band, parts.inner.width(), band);
    parts.picture = QRectF(parts.inner.topLeft(), QSizeF(parts.inner.width(), parts.inner.height() - band));
    // The strip lies along the picture's bottom edge and the box at the strip's right end; both keep
    // their size when the picture is smaller, as docked parts do.
    const QPointF box(parts.picture.right() - look.markBox.width(),
                      parts.picture.bottom() - look.markStripHeight);
    parts.mark = QRectF(box, look.markSize);
    return parts;
}

QSize tileSizeFor(const TileLook& look, QSize picture) {
    const QSizeF size(picture.width() + look.margins.left() + look.margins.right(),
                      picture.height() + look.nameBandHeight + look.margins.top() + look.margins.bottom());
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}
