#include "PicturePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>

namespace {

const QColor kLight(0xf2, 0xf2, 0xf2);
const QColor kDim(0xb8, 0xc4, 0xd0);

bool covers(const QRawFont& font, const QString& text) {
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<uint> chars = text.toUcs4();
    if (glyphs.size() != chars.size())
        return false;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] == 0 && !QChar::isSpace(chars[i]))
            return false;
    }
    return true;
}

// One line of text in the raw font, as large as `pixelSize` allows within `width`, with its
// baseline at `baseline` and centred horizontally in `area`.
void drawRawLine(QPainter& painter, QRawFont font, const QString& text, qreal pixelSize, qreal width,
                 qreal baseline, const QRectF& area) {
    font.setPixelSize(pixelSize);
    QList<quint32> glyphs = font.glyphIndexesForString(text);
    QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    qreal total = 0;
    for (const QPointF& a : std::as_const(advances))
        total += a.x();
    if (total > width && total > 0) {
        font.setPixelSize(std::max<qreal>(4, pixelSize * width / total));
        advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
        total = 0;
        for (const QPointF& a : std::as_const(advances))
            total += a.x();
    }
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    qreal x = 0;
    for (const QPointF& a : std::as_const(advances)) {
        positions += QPointF(x, 0);
        x += a.x();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(area.left() + (area.width() - total) / 2, baseline), run);
}

void drawPlainLine(QPainter& painter, QFont font, const QString& text, qreal pixelSize, qreal width,
                   qreal baseline, const QRectF& area) {
    font.setPixelSize(std::max(4, qRound(pixelSize)));
    qreal w = QFontMetricsF(font).horizontalAdvance(text);
    if (w > width && w > 0) {
        font.setPixelSize(std::max(4, qRound(pixelSize * width / w)));
        w = QFontMetricsF(font).horizontalAdvance(text);
    }
    painter.setFont(font);
    painter.drawText(QPointF(area.left() + (area.width() - w) / 2, baseline), text);
}

} // namespace

QImage PicturePainter::preview(const QString& fontFile, const QString& familyName, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(0x2a, 0x2e, 0x36));
    ground.setColorAt(1, QColor(0x12, 0x14, 0x18));
    painter.fillRect(image.rect(), ground);

    const qreal h = size.height();
    const qreal margin = size.width() * 0.06;
    const QRectF area(margin, 0, size.width() - 2 * margin, h);
    const QRawFont font(fontFile, 12);

    const QString sample = QStringLiteral("AaBbCc Ää Öö Üü ß");
    const QString digits = QStringLiteral("0123456789 !?&");

    painter.setPen(kLight);
    if (font.isValid() && covers(font, familyName))
        drawRawLine(painter, font, familyName, h * 0.17, area.width(), h * 0.28, area);
    else
        drawPlainLine(painter, QFont(), familyName, h * 0.15, area.width(), h * 0.28, area);

    painter.setPen(kDim);
    if (font.isValid()) {
        drawRawLine(painter, font, sample, h * 0.20, area.width(), h * 0.62, area);
        drawRawLine(painter, font, digits, h * 0.13, area.width(), h * 0.86, area);
    }
    painter.end();
    return image;
}

QImage PicturePainter::logo(const QString& collectionName, const QString& subtitle, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(size.width() * 0.05, 0, size.width() * 0.9, size.height());
    painter.setPen(kLight);
    QFont bold;
    bold.setBold(true);
    drawPlainLine(painter, bold, collectionName, size.height() * 0.38, area.width(), size.height() * 0.55,
                  area);
    painter.setPen(kDim);
    drawPlainLine(painter, QFont(), subtitle, size.height() * 0.18, area.width(), size.height() * 0.85, area);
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
