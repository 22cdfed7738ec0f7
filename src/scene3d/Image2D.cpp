#include "scene3d/Image2D.h"

#include "scene3d/PaintContext.h"
#include "scene3d/ScreenSpace.h"

#include <QPainter>

void Image2D::setBitmap(const QImage& bitmap) {
    fBitmap = bitmap;
    fSource.clear();
    invalidate();
}

void Image2D::setSource(const QString& fileName) {
    setSource(fileName, QString());
}

void Image2D::setSource(const QString& fileName, const QString& standIn) {
    fSource = fileName;
    fStandIn = standIn;
    fBitmap = QImage();
    invalidate();
}

QSize Image2D::drawSize() const {
    return {scene3d::roundHalfEven(geometry().width()), scene3d::roundHalfEven(geometry().height())};
}

void Image2D::paint(QPainter& painter, PaintContext& context) const {
    const QSize size = drawSize();
    if (size.isEmpty())
        return;
    const QImage image = fSource.isEmpty() ? fBitmap : context.picture(fSource, size, fStandIn);
    if (image.isNull())
        return;
    const QRectF target(0, 0, geometry().width(), geometry().height());
    if (QSizeF(image.size()) == target.size()) {
        painter.drawImage(QPointF(0, 0), image); // texel for pixel, no resampling
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

void Image2D::addOwnPictures(std::vector<PictureRef>& out) const {
    if (!fSource.isEmpty())
        out.push_back(PictureRef{fSource, drawSize(), fStandIn});
}
