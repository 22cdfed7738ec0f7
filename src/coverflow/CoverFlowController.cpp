#include "coverflow/CoverFlowController.h"

#include "browse/FamilyListModel.h"
#include "browse/FamilyPictureDecoder.h"
#include "collection/FontObject.h"
#include "collection/PreviewPictures.h"
#include "collection/globals.h"
#include "coverflow/CoverFont.h"
#include "coverflow/CoverPictures.h"
#include "fontfolder/FolderScanCache.h"
#include "fontfolder/SamplePictureSource.h"
#include "picturecache/PictureCaches.h"
#include "picturecache/ReducedPictures.h"
#include "scene3d/Animator.h"
#include "scene3d/Layer3D.h"
#include "scene3d/Layout3D.h"
#include "scene3d/PaintContext.h"
#include "scene3d/RowSlide.h"
#include "scene3d/Viewport3D.h"

#include <QCoreApplication>
#include <QDir>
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
    // Last to first: each cover leaves its parent's list from the end, which costs nothing (the
    // row's covers stand in the flow in the order of their families).
    while (!fCovers.empty())
        fCovers.pop_back();
    fFiltered = false;
    fRow.clear();
    fIndexOfFamily.clear();
}

int CoverFlowController::count() const {
    return fFiltered ? int(fRow.size()) : int(fCovers.size());
}

TCoverFont* CoverFlowController::cover(int index) const {
    return coverOfFamily(familyRow(index));
}

int CoverFlowController::familyRow(int index) const {
    if (index < 0 || index >= count())
        return -1;
    return fFiltered ? fRow[std::size_t(index)] : index;
}

int CoverFlowController::indexOfFamily(int row) const {
    if (row < 0 || row >= int(fCovers.size()))
        return -1;
    return fFiltered ? fIndexOfFamily[std::size_t(row)] : row;
}

TCoverFont* CoverFlowController::coverOfFamily(int row) const {
    if (row < 0 || row >= int(fCovers.size()))
        return nullptr;
    return fCovers[std::size_t(row)].get();
}

void CoverFlowController::emptyRow() {
    // Last to first, which costs nothing per cover.
    for (int i = count() - 1; i >= 0; --i)
        cover(i)->setParent3D(nullptr);
}

void CoverFlowController::fillRow() {
    for (int i = 0; i < count(); ++i)
        cover(i)->setParent3D(fFlow);
}

void CoverFlowController::setRow(std::vector<int> rows, int current) {
    emptyRow();
    fFiltered = true;
    fRow = std::move(rows);
    fIndexOfFamily.assign(fCovers.size(), -1);
    for (std::size_t i = 0; i < fRow.size(); ++i)
        fIndexOfFamily[std::size_t(fRow[i])] = int(i);
    fillRow();
    standAround(current);
}

void CoverFlowController::setRow(Families all, int current) {
    Q_UNUSED(all);
    emptyRow();
    fFiltered = false;
    fRow.clear();
    fIndexOfFamily.clear();
    fillRow();
    standAround(current);
}

void CoverFlowController::standAround(int index) {
    const int covers = count();
    const int previous = gCoverIndex;
    gCoverIndex = covers == 0 ? 0 : std::clamp(index, 0, covers - 1);
    const Arrangement at{gCoverIndex, fGeometry};
    fFlow->setRowSlide(std::make_shared<const scene3d::RowSlide>(scene3d::RowSlide::still(
        placesAround(at),
        isOrderedAlongX(fGeometry) ? scene3d::RowSlide::Order::AlongX : scene3d::RowSlide::Order::Any)));
    fArranged = at;
    if (covers > 0)
        readAhead(std::clamp(previous, 0, covers - 1), gCoverIndex);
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
    PictureCaches& pictures = fViewport->pictures();
    // A cover (its picture and the reflection below) larger than the screen is painted, and its
    // picture decoded, scaled to fit it: the budgets follow the size drawn.
    const QSize pictureDrawn = pictureDrawnSize();
    const PictureBudgets budgets = pictureBudgets(pictureDrawn);
    fViewport->setTextureBudget(budgets.textureBytes);
    pictures.want(PictureBudget::Holder::Pictures, budgets.pictureBytes);
    pictures.want(PictureBudget::Holder::ReducedPictures, budgets.reducedPictureBytes);
    // Read ahead no more than half of what the shares hold, or pictures read ahead push out each
    // other before they are drawn.
    const QSize reducedDrawn = ReducedPictures::sizeFor(pictureDrawn);
    const qint64 fullFit = pictures.share(PictureBudget::Holder::Pictures) /
                           std::max<qint64>(1, qint64(pictureDrawn.width()) * pictureDrawn.height() * 4);
    const qint64 reducedFit = pictures.share(PictureBudget::Holder::ReducedPictures) /
                              std::max<qint64>(1, qint64(reducedDrawn.width()) * reducedDrawn.height() * 4);
    fViewport->setReadAhead(kReadAheadHorizon, int(std::clamp<qint64>(fullFit / 2, 1, readAheadCovers())),
                            int(std::clamp<qint64>(reducedFit / 2, 1, readAheadReducedCovers())));
    keepReducedPictures(fonts);

    const int families = int(fonts.size());
    // The first current cover and its neighbours are on screen first: their pictures are decoded
    // while the rest is built.
    const CoverRange firstOnScreen =
        readAheadRange(-1, std::clamp(firstCurrent, 0, std::max(families - 1, 0)), families);
    // Where switching a layer to screen projection places it: the covers' start before their first
    // arrangement. They stand in the row from the first.
    fStart =
        QVector3D(float(fViewport->sceneSize().width()) / 2, float(fViewport->sceneSize().height()) / 2, 0);
    fFlow->setRowSlide(std::make_shared<const scene3d::RowSlide>(
        scene3d::RowSlide::still(startPlaces(StartY::AsBuilt), scene3d::RowSlide::Order::AlongX)));
    const QColor background = fViewport->backgroundColor();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    fCovers.reserve(std::size_t(families));
    for (int i = 0; i < families; ++i) {
        fCovers.push_back(std::make_unique<TCoverFont>());
        TCoverFont* cover = fCovers.back().get();
        // Configured before it joins the scene, which then hears of it once.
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

    // Every cover slides over half a second from where the last arrangement was taking it (a slide
    // still running ends there at once) to its place around the new current cover, all from this
    // moment, with Y at 0 at once: one record for the whole row, whatever the number of covers.
    const Arrangement to{index, fGeometry};
    const bool ordered = isOrderedAlongX(to.geometry) && (!fArranged || isOrderedAlongX(fArranged->geometry));
    fFlow->setRowSlide(std::make_shared<const scene3d::RowSlide>(
        fArranged ? placesAround(*fArranged) : startPlaces(StartY::Zero), placesAround(to),
        Animator::instance().now(), std::llround(kSlideSeconds * 1e9),
        ordered ? scene3d::RowSlide::Order::AlongX : scene3d::RowSlide::Order::Any));
    fArranged = to;
    const int previous = gCoverIndex;
    gCoverIndex = index;
    readAhead(previous, gCoverIndex);
    return true;
}

QSize CoverFlowController::pictureDrawnSize() const {
    // As the cover's layer asks for it: the picture at the scale its layer (the picture and the
    // reflection below it) is painted at.
    const QSize layer(fCoverPicture.width(), 2 * fCoverPicture.height());
    return PaintContext::pictureSize(fCoverPicture, SurfaceDetail::Full,
                                     TLayer3D::fullScaleFor(layer, fViewport->pictures().drawLimit()));
}

void CoverFlowController::keepReducedPictures(const FontObjects& fonts) const {
    // What the covers' pictures need of the families, copied for the background work.
    struct Family {
        QString imagePath;
        QString name;
    };
    auto families = std::make_shared<std::vector<Family>>();
    families->reserve(fonts.size());
    for (const auto& font : fonts)
        families->push_back(Family{font->ImagePath(), font->fontName()});
    const QString baseDir = getBaseDir();
    ReducedPictureRequest request;
    request.collection = baseDir;
    request.catalogue = findCollectionFile(baseDir + QStringLiteral("sys/fonts.txt"));
    // The size the covers' pictures are drawn at, reduced.
    request.askedSize = ReducedPictures::sizeFor(pictureDrawnSize());
    request.count = int(families->size());
    request.pictureFile = [families](int i) {
        const Family& family = (*families)[std::size_t(i)];
        return previewFile(family.imagePath, family.name);
    };
    if (!fonts.empty() && !fonts.front()->drawnPreview().isEmpty()) {
        // Previews drawn from the families' own fonts (a folder of font files): kept as drawn, each
        // as long as its font file stays as it was, the whole file as long as the folder's scan.
        families->clear();
        for (const auto& font : fonts)
            families->push_back(Family{QString(), font->drawnPreview()});
        request.pictureFile = [families](int i) { return (*families)[std::size_t(i)].name; };
        request.catalogue = folderScanCacheFile(QDir::cleanPath(baseDir));
        request.decode = familyPictureDecoder(std::make_shared<FontFileCache>(baseDir));
        request.stamp = [](const QString& key) {
            const std::optional<SamplePictureRequest> drawn = samplePictureRequest(key);
            return pictureStampOf(drawn ? drawn->fontFile : key);
        };
    }
    fViewport->pictures().keptReduced().open(request);
}

bool CoverFlowController::isOrderedAlongX(const CoverGeometry& geometry) {
    return geometry.firstSideGap >= 0 && geometry.sideGap >= 0;
}

scene3d::RowSlide::Places CoverFlowController::placesAround(const Arrangement& arrangement) const {
    const float width = float(fCoverPicture.width());
    return [arrangement, width](int i) {
        const CoverPlace place = coverPlace(i, arrangement.index, width, arrangement.geometry);
        return scene3d::RowPlace{place.x, place.y, place.z, place.rotationY};
    };
}

scene3d::RowSlide::Places CoverFlowController::startPlaces(StartY y) const {
    const scene3d::RowPlace start{fStart.x(), y == StartY::Zero ? 0.0f : fStart.y(), fStart.z(), 0};
    return [start](int) { return start; };
}

void CoverFlowController::readAhead(int from, int to) const {
    const CoverRange range = readAheadRange(from, to, count());
    for (int i = range.first; i <= range.last; ++i)
        cover(i)->prefetch(fViewport->pictures());
}
