#include "PicturePainter.h"

#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kLight(0xf2, 0xf2, 0xf2);
const QColor kDim(0xb8, 0xc4, 0xd0);

// The line centred across the band, its font's ascent and descent centred in the band's height
// and the ink kept inside the band where it fits.
void drawLine(QPainter& painter, const ShapedLine& line, const QRectF& band) {
    const qreal x = band.center().x() - line.ink.center().x();
    qreal y = band.center().y() + (line.ascent - line.descent) / 2;
    if (line.ink.height() <= band.height()) {
        if (y + line.ink.top() < band.top())
            y = band.top() - line.ink.top();
        if (y + line.ink.bottom() > band.bottom())
            y = band.bottom() - line.ink.bottom();
    } else {
        y = band.center().y() - line.ink.center().y();
    }
    for (const QGlyphRun& run : line.runs)
        painter.drawGlyphRun(QPointF(x, y), run);
}

} // namespace

PreviewLayout previewLayout(QSize size) {
    const qreal w = size.width(), h = size.height();
    const qreal margin = w * 0.06;
    const auto band = [&](qreal top, qreal bottom, qreal pixelSize) {
        return PreviewLayout::Band{QRectF(margin, h * top, w - 2 * margin, h * (bottom - top)),
                                   std::max(4, qRound(h * pixelSize))};
    };
    return PreviewLayout{band(0.07, 0.34, 0.17), band(0.40, 0.72, 0.20), band(0.74, 0.95, 0.13),
                         band(0.40, 0.95, 0.24)};
}

QImage PicturePainter::preview(QSize size, const std::optional<ShapedLine>& name,
                               const QList<ShapedLine>& samples) {
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(0x2a, 0x2e, 0x36));
    ground.setColorAt(1, QColor(0x12, 0x14, 0x18));
    painter.fillRect(image.rect(), ground);

    const PreviewLayout layout = previewLayout(size);
    painter.setPen(kLight);
    if (name)
        drawLine(painter, *name, layout.name.box);
    painter.setPen(kDim);
    if (samples.size() == 1) {
        drawLine(painter, samples.front(), layout.only.box);
    } else if (samples.size() >= 2) {
        drawLine(painter, samples[0], layout.first.box);
        drawLine(painter, samples[1], layout.second.box);
    }
    painter.end();
    return image;
}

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
        drawLine(painter, *name, logoNameBand(size).box);
    painter.setPen(kDim);
    if (subtitle)
        drawLine(painter, *subtitle, logoSubtitleBand(size).box);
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
