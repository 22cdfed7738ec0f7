#include "fontfolder/PreviewPicture.h"

#include <QGlyphRun>
#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace {

const QColor kLight(0xf2, 0xf2, 0xf2);
const QColor kDim(0xb8, 0xc4, 0xd0);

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

std::optional<ShapedLine> shapeToFit(const std::function<std::optional<ShapedLine>(int pixelSize)>& shapeAt,
                                     int pixelSize, QSizeF box) {
    int size = pixelSize;
    std::optional<ShapedLine> line;
    // Whole pixel sizes and rounding leave the ink a little off the exact scale, so a size is
    // tried again after it is cut.
    for (int attempt = 0; attempt < 3; ++attempt) {
        line = shapeAt(size);
        if (!line)
            return line;
        const qreal scale = std::min(box.width() / line->ink.width(), box.height() / line->ink.height());
        if (scale >= 1 || size <= kMinPreviewPixelSize)
            return line;
        size = std::max(kMinPreviewPixelSize, std::min(size - 1, int(std::floor(size * scale))));
    }
    return line;
}

void drawPreviewLine(QPainter& painter, const ShapedLine& line, const QRectF& band) {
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

QImage paintPreview(QSize size, const std::optional<ShapedLine>& name, const QList<ShapedLine>& samples) {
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
        drawPreviewLine(painter, *name, layout.name.box);
    painter.setPen(kDim);
    if (samples.size() == 1) {
        drawPreviewLine(painter, samples.front(), layout.only.box);
    } else if (samples.size() >= 2) {
        drawPreviewLine(painter, samples[0], layout.first.box);
        drawPreviewLine(painter, samples[1], layout.second.box);
    }
    painter.end();
    return image;
}
