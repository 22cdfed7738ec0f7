#include "coverflow/CoverFlowController.h"

#include "browse/FamilyListModel.h"
#include "collection/FontObject.h"
#include "collection/PreviewPictures.h"
#include "collection/globals.h"
#include "coverflow/CoverFont.h"
#include "coverflow/CoverPictures.h"
#include "coverflow/CoversInFrames.h"
#include "picturecache/PictureCaches.h"
#include "scene3d/Animator.h"
#include "scene3d/Layout3D.h"
#include "scene3d/Motion.h"
#include "scene3d/Viewport3D.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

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

CoverFlowController::~CoverFlowController() {
    deleteCovers();
}

void CoverFlowController::deleteCovers() {
    // Last to first: each cover leaves its parent's list from the end, which costs nothing.
    while (!fCovers.empty())
        fCovers.pop_back();
}

int CoverFlowController::count() const {
    return int(fCovers.size());
}

TCoverFont* CoverFlowController::cover(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return fCovers[std::size_t(index)].get();
}

QSize CoverFlowController::coverSizeSource(const FontObjects& fonts) {
    // The list window's tiles take the same size by the same rule.
    return previewPictureSize(fonts);
}

void CoverFlowController::createCovers(const FamilyListModel& model, int firstCurrent,
                                       MouseDownHandler onPress) {
    deleteCovers();
    const FontObjects& fonts = model.fonts();

    fCoverPicture = coverSizeSource(fonts);
    const float w = float(fCoverPicture.width());
    const float h = float(fCoverPicture.height());
    const PictureBudgets budgets = pictureBudgets(fCoverPicture);
    fViewport->setTextureBudget(budgets.textureBytes);
    PictureCaches& pictures = fViewport->pictures();
    pictures.full().setCacheBudget(budgets.pictureBytes);
    pictures.reduced().setCacheBudget(budgets.reducedPictureBytes);
    fViewport->setReadAhead(kReadAheadHorizon, readAheadCovers(), readAheadReducedCovers());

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
    fCovers.reserve(std::size_t(families));
    for (int i = 0; i < families; ++i) {
        fCovers.push_back(std::make_unique<TCoverFont>());
        TCoverFont* cover = fCovers.back().get();
        // Configured before it joins the scene, which then hears of it once.
        cover->setPosition(start);
        cover->setSize(w, 2 * h);
        cover->setDepthWrite(DepthWrite::On);
        cover->setBackground(background);
        cover->setTag(i);
        cover->setFamilies(&model);
        cover->setParent3D(fFlow);
        cover->setFontObject(fonts[std::size_t(i)].get());
        cover->setOnMouseDown(onPress);
        if (firstOnScreen.contains(i))
            cover->prefetch(pictures);
        if (sinceEvents.elapsed() >= kEventSliceMs || i + 1 == families) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
    gCoverIndex = 0;
    fArranged.reset();
}

bool CoverFlowController::setCoverIndex(int index, Request request) {
    if (request == Request::IfChanged && index == gCoverIndex)
        return false;
    const int covers = count();
    // Nothing to arrange before the covers exist.
    if (covers == 0)
        return false;
    index = std::clamp(index, 0, covers - 1);

    Animator& animator = Animator::instance();
    const qint64 now = animator.now();
    const qint64 slideNs = std::llround(kSlideSeconds * 1e9);
    const QSizeF viewport(fViewport->size());
    // The flow stands still while the covers slide (only the window's placing moves it, and not
    // sideways); while it is hidden or itself moves, every cover is animated.
    const std::optional<scene3d::Frame> flow =
        animator.isMovingInScene(*fFlow) ? std::nullopt : fFlow->shownFrameUnder(*fViewport->root());
    // With the scene's frame grid and every cover at its place of the last arrangement (or on its
    // way there), the covers the frames draw are found along the row without a look at the others.
    std::vector<bool> drawn;
    const bool alongTheRow = flow && fArranged && flow->angleY == 0 && animator.frameInterval() > 0;
    if (alongTheRow) {
        drawn = coversDrawnInSlide(CoverSlide{covers, fArranged->index, fArranged->geometry, index, fGeometry,
                                              cover(0)->size(), now, slideNs, animator.frameInterval()},
                                   *flow, viewport);
    }
    using C = Object3D::Channel;
    for (int i = 0; i < covers; ++i) {
        TCoverFont* c = fCovers[std::size_t(i)].get();
        c->setChannel(C::PositionY, 0);
        const CoverPlace place = coverPlace(i, index, c->width(), fGeometry);
        double seconds = kSlideSeconds;
        if (alongTheRow) {
            if (!drawn[std::size_t(i)])
                seconds = 0;
        } else if (flow) {
            // Where the slide starts: a slide still running ends where it was going first.
            const auto slide = [&](C channel, float target) {
                return scene3d::LinearCourse{animator.course(c, channel).target, target, now, slideNs};
            };
            const scene3d::PlaceCourse course{slide(C::PositionX, place.x), scene3d::LinearCourse{},
                                              slide(C::PositionZ, place.z),
                                              slide(C::RotationY, place.rotationY)};
            if (!scene3d::courseMeetsView(*flow, course, c->size(), viewport))
                seconds = 0;
        }
        // Every cover from the same moment, so that the row slides as one.
        animator.start(c, C::PositionX, place.x, seconds, now);
        animator.start(c, C::PositionZ, place.z, seconds, now);
        animator.start(c, C::RotationY, place.rotationY, seconds, now);
    }
    fArranged = Arrangement{index, fGeometry};
    const int previous = gCoverIndex;
    gCoverIndex = index;
    readAhead(previous, gCoverIndex);
    return true;
}

void CoverFlowController::readAhead(int from, int to) const {
    const CoverRange range = readAheadRange(from, to, count());
    for (int i = range.first; i <= range.last; ++i)
        cover(i)->prefetch(fViewport->pictures());
}
