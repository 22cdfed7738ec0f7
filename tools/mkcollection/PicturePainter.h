#pragma once
// The pictures of a collection: family previews, the logo and the installed mark.

#include "ShapedLine.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>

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

class PicturePainter {
public:
    // The family's name and sample lines, light on a dark ground. The lines come shaped in the
    // family's font (the name perhaps in another that has its characters); `samples` holds one
    // or two lines.
    static QImage preview(QSize size, const std::optional<ShapedLine>& name,
                          const QList<ShapedLine>& samples);
    // The collection's name over a subtitle, light on a transparent ground.
    static QImage logo(QSize size, const std::optional<ShapedLine>& name,
                       const std::optional<ShapedLine>& subtitle);
    static PreviewLayout::Band logoNameBand(QSize size);
    static PreviewLayout::Band logoSubtitleBand(QSize size);
    // A green check mark on a transparent ground.
    static QImage checkmark(QSize size);
};
