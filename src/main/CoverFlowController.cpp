#include "main/CoverFlowController.h"

#include "font/FontObject.h"
#include "font/PreviewPictures.h"
#include "globals/globals.h"
#include "main/CoverFont.h"
#include "main/CoverPictures.h"
#include "platform/picturecache/PictureCache.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Layout3D.h"
#include "platform/scene3d/Viewport3D.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace {

constexpr double kSlideSeconds = 0.5;
// Pending events are let through while the covers are built at most this often: a pass of the
// event loop per cover would cost more than building the cover itself in a large collection.
constexpr qint64 kEventSliceMs = 4;

} // namespace

CoverFlowController::CoverFlowController(TLayout3D* flow, ::Viewport3D* viewport, QObject* owner)
    : QObject(owner), fFlow(flow), fViewport(viewport) {
    setObjectName(QStringLiteral("CoverFlowController"));
}

CoverFlowController::~CoverFlowController() = default;

int CoverFlowController::count() const {
    return fFlow->childCount();
}

TCoverFont* CoverFlowController::cover(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return static_cast<TCoverFont*>(fFlow->child(index));
}

QSize CoverFlowController::coverSizeSource(const TFontList& fonts) {
    // The list window's tiles take the same size by the same rule.
    return previewPictureSize(fonts);
}

void CoverFlowController::createCovers(const TFontList& fonts, int firstCurrent, MouseDownHandler onPress) {
    // Freed last to first: each cover leaves its parent's list from the end, which costs nothing.
    const std::vector<TObject3D*> old = fFlow->children3D();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        delete *it;

    fCoverPicture = coverSizeSource(fonts);
    const float w = float(fCoverPicture.width());
    const float h = float(fCoverPicture.height());
    const PictureBudgets budgets = pictureBudgets(fCoverPicture);
    fViewport->setTextureBudget(budgets.textureBytes);
    PictureCache::instance()->setCacheBudget(budgets.pictureBytes);
    fViewport->setReadAhead(kReadAheadHorizon, readAheadCovers());

    const int families = int(fonts.size());
    // The first current cover and its neighbours are on screen first: their pictures are decoded
    // while the rest is built.
    const CoverRange firstOnScreen =
        readAheadRange(-1, std::clamp(firstCurrent, 0, std::max(families - 1, 0)), families);
    // Where switching a layer to screen projection places it: the cover's start before its first
    // arrangement.
    const QVector3D start(float(fViewport->width()) / 2, float(fViewport->height()) / 2, 0);
    const QColor background = fViewport->backgroundColor();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (int i = 0; i < families; ++i) {
        auto* cover = new TCoverFont(this);
        cover->setParent3D(fFlow);
        cover->setPosition(start);
        cover->setSize(w, 2 * h);
        cover->setDepthWrite(DepthWrite::On);
        cover->setBackground(background);
        cover->setTag(i);
        cover->setFontObject(fonts[std::size_t(i)].get());
        cover->setOnMouseDown(onPress);
        if (firstOnScreen.contains(i))
            cover->prefetch();
        if (sinceEvents.elapsed() >= kEventSliceMs || i + 1 == families) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
    fCurrent = 0;
}

bool CoverFlowController::setCoverIndex(int index, Request request) {
    if (request == Request::IfChanged && index == fCurrent)
        return false;
    const int covers = count();
    // Nothing to arrange before the covers exist.
    if (covers == 0)
        return false;
    index = std::clamp(index, 0, covers - 1);

    const std::vector<TObject3D*>& children = fFlow->children3D();
    for (int i = 0; i < covers; ++i) {
        TObject3D* c = children[std::size_t(i)];
        c->setChannel(TObject3D::Channel::PositionY, 0);
        const TCoverPlace place = coverPlace(i, index, c->width(), fGeometry);
        animateFloat(c, u"Position.X", place.x, kSlideSeconds);
        animateFloat(c, u"Position.Z", place.z, kSlideSeconds);
        animateFloat(c, u"RotationAngle.Y", place.rotationY, kSlideSeconds);
    }
    const int previous = fCurrent;
    fCurrent = index;
    readAhead(previous, fCurrent);
    return true;
}

void CoverFlowController::readAhead(int from, int to) const {
    const CoverRange range = readAheadRange(from, to, count());
    for (int i = range.first; i <= range.last; ++i)
        cover(i)->prefetch();
}
