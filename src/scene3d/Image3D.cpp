#include "scene3d/Image3D.h"

#include "scene3d/Image2D.h"
#include "scene3d/Layout2D.h"

TImage3D::TImage3D(QObject* owner) : TLayer3D(owner), fImage(new Image2D(root())) {
    setMouseMode(MouseMode::Ignores);
    setDepthWrite(DepthWrite::Off);
}

TImage3D::~TImage3D() = default;

QImage TImage3D::bitmap() const {
    return fImage->bitmap();
}

void TImage3D::setBitmap(const QImage& bitmap) {
    fImage->setBitmap(bitmap);
}

QString TImage3D::source() const {
    return fImage->source();
}

void TImage3D::setSource(const QString& fileName) {
    fImage->setSource(fileName);
}

void TImage3D::sizeChanged() {
    TLayer3D::sizeChanged();
    fImage->setGeometry(QRectF(0, 0, layerWidth(), layerHeight()));
}
