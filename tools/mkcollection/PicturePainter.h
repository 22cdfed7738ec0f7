#pragma once
// The pictures of a collection besides the family previews (fontfolder/PreviewPicture.h, which
// the program shares): the logo and the installed mark.

#include "fontfolder/PreviewPicture.h"
#include "fontfolder/ShapedLine.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>

#include <optional>

class PicturePainter {
public:
    // The collection's name over a subtitle, light on a transparent ground.
    static QImage logo(QSize size, const std::optional<ShapedLine>& name,
                       const std::optional<ShapedLine>& subtitle);
    static PreviewLayout::Band logoNameBand(QSize size);
    static PreviewLayout::Band logoSubtitleBand(QSize size);
    // A green check mark on a transparent ground.
    static QImage checkmark(QSize size);
};
