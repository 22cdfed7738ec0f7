#include "fontfiles/TextPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The previews' colours: the name light, the sample dimmer, on a ground that darkens downwards.
const QColor kLight(0xf2, 0xf2, 0xf2);
const QColor kDim(0xb8, 0xc4, 0xd0);
const QColor kGroundTop(0x2a, 0x2e, 0x36);
const QColor kGroundBottom(0x12, 0x14, 0x18);

// The text shaped at the band's size, or smaller so that its ink fits the band's width, but not
// below the smallest size.
ShapedText fitted(TextShaper& shaper, const QString& text, const QRectF& band, int pixelSize) {
    ShapedText line = shaper.shape(text, pixelSize);
    for (int attempt = 0; attempt < 3 && !line.isEmpty(); ++attempt) {
        const qreal width = std::max(line.ink.width(), qreal(1));
        const qreal height = std::max(line.ink.height(), qreal(1));
        const qreal scale = std::min(band.width() / width, band.height() / height);
        if (scale >= 1 || pixelSize <= kMinTextPictureSize)
            break;
        pixelSize =
            std::max(kMinTextPictureSize, std::min(pixelSize - 1, int(std::floor(pixelSize * scale))));
        line = shaper.shape(text, pixelSize);
    }
    return line;
}

// The line in the band: centred across it when it fits, else from the side it is read from; its
// font's ascent and descent centred in the band's height, its ink kept inside where it fits.
void drawLine(QPainter& painter, const ShapedText& line, const QRectF& band, bool rightToLeft) {
    qreal x = band.center().x() - line.ink.center().x();
    if (line.ink.width() > band.width())
        x = rightToLeft ? band.right() - line.ink.right() : band.left() - line.ink.left();
    qreal y = band.center().y() + (line.ascent - line.descent) / 2;
    if (line.ink.height() <= band.height()) {
        if (y + line.ink.top() < band.top())
            y = band.top() - line.ink.top();
        if (y + line.ink.bottom() > band.bottom())
            y = band.bottom() - line.ink.bottom();
    } else {
        y = band.center().y() - line.ink.center().y();
    }
    painter.save();
    painter.setClipRect(band.adjusted(0, -band.height(), 0, band.height()), Qt::IntersectClip);
    for (const QGlyphRun& run : line.runs)
        painter.drawGlyphRun(QPointF(x, y), run);
    painter.restore();
}

} // namespace

TextPictureLayout textPictureLayout(QSize size) {
    const qreal w = size.width(), h = size.height();
    const qreal margin = w * 0.06;
    const auto band = [&](qreal top, qreal bottom) {
        return QRectF(margin, h * top, w - 2 * margin, h * (bottom - top));
    };
    return {band(0.07, 0.34), std::max(4, qRound(h * 0.17)), band(0.40, 0.95), std::max(4, qRound(h * 0.24))};
}

QImage drawTextPicture(TextShaper& shaper, const QString& familyName, const QString& text, QSize size) {
    if (!shaper.isValid() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, kGroundTop);
    ground.setColorAt(1, kGroundBottom);
    painter.fillRect(image.rect(), ground);

    const TextPictureLayout layout = textPictureLayout(size);
    painter.setPen(kLight);
    if (shaper.supportsAll(familyName)) {
        drawLine(painter, fitted(shaper, familyName, layout.nameBand, layout.namePixelSize), layout.nameBand,
                 familyName.isRightToLeft());
    } else {
        QFont font;
        font.setPixelSize(layout.namePixelSize);
        painter.setFont(font);
        painter.drawText(
            layout.nameBand, Qt::AlignCenter | Qt::TextSingleLine,
            painter.fontMetrics().elidedText(familyName, Qt::ElideRight, int(layout.nameBand.width())));
    }
    painter.setPen(kDim);
    drawLine(painter, fitted(shaper, text, layout.textBand, layout.textPixelSize), layout.textBand,
             text.isRightToLeft());
    painter.end();
    return image;
}
