#pragma once
// A family's preview picture as the collection tool paints it and the program draws a folder's
// covers: the family name at the top, light, and one or two sample lines below it, dimmer, on a
// ground that darkens downwards. The lines come shaped (by whatever shaper the caller draws with);
// this places and paints them, and fits a line into its band.

#include "fontfolder/ShapedLine.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <functional>
#include <optional>

// Where the lines of a preview go, and the pixel size each is shaped at before it is fitted.
struct PreviewLayout {
    struct Band {
        QRectF box;
        int pixelSize = 0;
    };
    Band name;   // the family name, at the top
    Band first;  // the larger sample line
    Band second; // the smaller one under it
    Band only;   // a sample of one line takes the room of both
};
PreviewLayout previewLayout(QSize size);

// The smallest pixel size a line is shrunk to.
inline constexpr int kMinPreviewPixelSize = 6;

// The line shaped (by `shapeAt`, at a pixel size) at `pixelSize`, or at the largest smaller size at
// which its ink fits into `box`, not below the smallest; nothing when the shaper gives nothing.
std::optional<ShapedLine> shapeToFit(const std::function<std::optional<ShapedLine>(int pixelSize)>& shapeAt,
                                     int pixelSize, QSizeF box);

// The line centred across the band, its font's ascent and descent centred in the band's height and
// its ink kept inside the band where it fits.
void drawPreviewLine(QPainter& painter, const ShapedLine& line, const QRectF& band);

// The picture (ARGB32): the name (when there is one) and the one or two sample lines.
QImage paintPreview(QSize size, const std::optional<ShapedLine>& name, const QList<ShapedLine>& samples);
