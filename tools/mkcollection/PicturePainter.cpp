#include "PicturePainter.h"

#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kLight(0xf2, 0xf2, 0xf2);
const QColor kDim(0xb8, 0xc4, 0xd0);

} // namespace

PreviewLayout::Band PicturePainter::logoNameBand(QSize size) {
    return {QRectF(size.width() * 0.05, size.height() * 0.12, size.width() * 0.9, size.height() * 0.52),
            std::max(4, qRound(size.height() * 0.38))};
}

PreviewLayout::Band PicturePainter::logoSubtitleBand(QSize size) {
    return {QRectF(size.width() * 0.05, size.height() * 0.68, size.width() * 0.9, size.height() * 0.26),
            std::max(4, qRound(size.height() * 0.18))};
}

QImage PicturePainter::logo(QSize size, const std::optional<ShapedLine>& name,
                            const std::optional<ShapedLine>& subtitle) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kLight);
    if (name)
        drawPreviewLine(painter, *name, logoNameBand(size).box);
    painter.setPen(kDim);
    if (subtitle)
        drawPreviewLine(painter, *subtitle, logoSubtitleBand(size).box);
    painter.end();
    return image;
}

QImage PicturePainter::checkmark(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1e, 0x8c, 0x3a, 230));
    painter.drawEllipse(QRectF(w * 0.04, h * 0.04, w * 0.92, h * 0.92));
    QPainterPath tick;
    tick.moveTo(w * 0.26, h * 0.52);
    tick.lineTo(w * 0.43, h * 0.69);
    tick.lineTo(w * 0.75, h * 0.33);
    painter.setPen(
        QPen(Qt::white, std::max<qreal>(1.5, w * 0.11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.end();
    return image;
}
