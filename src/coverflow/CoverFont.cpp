#include "coverflow/CoverFont.h"

#include "browse/FamilyListModel.h"
#include "collection/FontObject.h"
#include "collection/PreviewPictures.h"
#include "scene3d/Animator.h"
#include "scene3d/Image2D.h"
#include "scene3d/Layout2D.h"
#include "scene3d/Rectangle2D.h"
#include "scene3d/ReflectionEffect.h"

#include <cmath>

namespace {
constexpr double kReflectionOpacity = 0.3;
constexpr float kFadeStartOpacity = 0.01f;
constexpr double kFadeSeconds = 0.5;
} // namespace

TCoverFont::TCoverFont(QObject* AOwner) : TLayer3D(AOwner) {}

TCoverFont::~TCoverFont() = default;

void TCoverFont::setFontObject(TFontObject* obj) {
    FFontObject = obj;
    // Bound once by design; a second binding replaces the content rather than stacking it.
    if (fBuilt) {
        root()->clearChildren();
        fImage = nullptr;
        fIcon = nullptr;
        fContainer = nullptr;
        fBuilt = false;
    }
    fBound = true;
    invalidateSurface();

    // A fade of its own rather than an animation: a collection of many covers fades in at once.
    fadeOpacity(kFadeStartOpacity, 1.0f, Animator::instance().now(), std::llround(kFadeSeconds * 1e9));
}

QString TCoverFont::pictureName() const {
    if (fFamilies)
        return fFamilies->picture(tag());
    return FFontObject ? previewFile(*FFontObject) : QString();
}

void TCoverFont::showPicture() {
    const QString name = pictureName();
    // A text picture passing by in a fast slide shows the family's preview: decoding it costs a
    // fraction of reading and drawing from a font file.
    const QString preview = FFontObject ? previewFile(*FFontObject) : QString();
    fImage->setSource(name, name != preview ? preview : QString());
}

void TCoverFont::updatePicture() {
    if (!fBuilt)
        return; // built with the model's picture of the moment
    fPictureChanged = true;
    invalidateSurface();
}

void TCoverFont::buildSurface() {
    if (fBuilt && fPictureChanged && fImage) {
        fPictureChanged = false;
        showPicture();
    }
    if (fBuilt || !fBound)
        return;
    fBuilt = true;
    TFontObject* obj = FFontObject;
    const double w = layerWidth();
    const double h = layerHeight() / 2.0;

    fContainer = new Layout2D(root());
    fContainer->setGeometry(QRectF(0, 0, w, h));

    // The picture fills the container; a file of another size is stretched to it.
    fImage = new Image2D(fContainer);
    fImage->setGeometry(QRectF(0, 0, w, h));
    fImage->setMouseMode(MouseMode::Takes);
    fImage->setCursor(Qt::PointingHandCursor);
    fImage->setTag(tag());
    fImage->setOnMouseDown(fOnMouseDown);
    fImage->setOnDblClick(fOnDblClick);
    if (obj)
        showPicture();

    fIcon = new Image2D(fContainer);
    fIcon->setGeometry(QRectF(w - w / 4, h - h / 4, w / 4, h / 4));
    fIcon->setMouseMode(MouseMode::Ignores);
    if (obj)
        fIcon->setSource(checkMarkFile(*obj));

    // Drawn over the picture's top row; fitting the picture used the whole container.
    auto* topLine = new Rectangle2D(fContainer);
    topLine->setGeometry(QRectF(0, 0, w, 2));
    topLine->setFill(Qt::transparent);
    topLine->setStroke(QColor::fromRgba(0xFF000000));
    topLine->setStrokeThickness(1);
    topLine->setSides(Rectangle2D::Side::Top);

    fContainer->setReflection(kReflectionOpacity);
    updateIcon();
}

bool TCoverFont::familyInstalled() const {
    return FFontObject && fFamilies && fFamilies->isInstalled(tag());
}

void TCoverFont::updateIcon() {
    // Before the surface exists there is no mark to show or hide: building it asks the registry.
    if (!fIcon)
        return;
    if (familyInstalled())
        fIcon->show();
    else
        fIcon->hide();
}

Image2D* TCoverFont::image() {
    buildSurface();
    return fImage;
}

Image2D* TCoverFont::icon() {
    buildSurface();
    return fIcon;
}

void TCoverFont::setOnMouseDown(MouseDownHandler aValue) {
    fOnMouseDown = std::move(aValue);
    if (fImage)
        fImage->setOnMouseDown(fOnMouseDown);
}

void TCoverFont::setOnDblClick(NotifyHandler aValue) {
    fOnDblClick = std::move(aValue);
    if (fImage)
        fImage->setOnDblClick(fOnDblClick);
}
