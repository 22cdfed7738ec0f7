#pragma once
// The cover flow's own state: one cover per family under the window's CoverFlow container, the
// index of the current cover, the arrangement of every cover around it with its slides, and how much
// of the covers' pictures is read ahead and kept. This is the one place that creates, arranges and
// frees covers; the window keeps its layout and its handlers and asks this for moves.
//
// A move costs what is on screen: the covers stand in the flow as one row (scene3d/RowSlide.h), whose
// one record (where the last arrangement took them, the new current cover, the slide's moment)
// gives every cover its place at any moment, exactly as three half-second animations of its own
// would; a move sets the record, and the scene finds the covers on screen along the row. So the
// End key across 100,000 covers costs what a step does. Covers build their surfaces only when they
// come near the screen.

#include "collection/Catalogue.h"
#include "coverflow/CoverArrangement.h"
#include "scene3d/RowSlide.h"
#include "scene3d/SceneTypes.h"

#include <QObject>
#include <QSize>
#include <QVector3D>

#include <memory>
#include <optional>
#include <vector>

class FamilyListModel;
class TCoverFont;
class TLayout3D;
class Viewport3D;

class CoverFlowController : public QObject {
    Q_OBJECT
public:
    // `flow` is the container the covers stand in, `viewport` the one that shows it; both outlive
    // this object (the window owns all three).
    CoverFlowController(TLayout3D* flow, ::Viewport3D* viewport, QObject* owner);
    ~CoverFlowController() override;

    // Frees the covers there are, then builds one cover per family of `model` in catalogue order
    // (cover i shows row i and has Tag i; its mark shows the row's installed state), all of them
    // in the row, each fading
    // in, with `onPress` as its press handler. `model` outlives the covers.
    // Pending events are let through while they are built. Afterwards no cover is current yet in
    // the sense of the arrangement: the index is 0 and nothing has been arranged.
    void createCovers(const FamilyListModel& model, int firstCurrent, MouseDownHandler onPress);

    // The picture size every cover got: the first readable preview's, else a default.
    QSize coverPicture() const { return fCoverPicture; }
    // The covers in the row, and cover `index` of the row (null outside it).
    int count() const;
    TCoverFont* cover(int index) const;
    int currentIndex() const { return gCoverIndex; }

    // Which families the row shows: the model's rows in `rows` (ascending), or every family
    // (All). The covers of the others leave the row (they are kept for when they come back); the
    // row stands at once around `current` (an index in the new row, clamped), without a slide.
    enum class Families { All };
    void setRow(std::vector<int> rows, int current);
    void setRow(Families all, int current);
    bool showsAll() const { return !fFiltered; }
    // The model row of cover `index` of the row (-1 outside it), and the index in the row of the
    // cover of model row `row` (-1 while the row leaves it out).
    int familyRow(int index) const;
    int indexOfFamily(int row) const;
    // The cover of model row `row`, whether the row shows it or not (null for no family).
    TCoverFont* coverOfFamily(int row) const;

    // Whether a request for the index already current is ignored (IfChanged, every move) or applies
    // the arrangement anew (Always: a changed geometry).
    enum class Request { IfChanged, Always };
    // Makes cover `index` (clamped to the covers) current and slides every cover to its place
    // around it over half a second. A request for the current index does nothing unless Always;
    // the test comes before the clamping. Returns whether the arrangement was applied.
    bool setCoverIndex(int index, Request request = Request::IfChanged);

    // The geometry of the arrangement; a new one takes effect at the next setCoverIndex().
    const CoverGeometry& geometry() const { return fGeometry; }
    void setGeometry(const CoverGeometry& geometry) { fGeometry = geometry; }

private:
    // The arrangement every cover stands at or slides to: the current cover and the geometry of the
    // last setCoverIndex().
    struct Arrangement {
        int index = 0;
        CoverGeometry geometry;
    };
    // Has the covers' reduced pictures kept between runs (and made when they are not).
    // The size a cover's picture is asked for at: its own, or scaled as its layer is to fit the screen.
    QSize pictureDrawnSize() const;
    void keepReducedPictures(const FontObjects& fonts) const;
    // Whether a geometry's places never decrease in X with the index (the row can be searched).
    static bool isOrderedAlongX(const CoverGeometry& geometry);
    // Every cover's place around the arrangement's current cover.
    scene3d::RowSlide::Places placesAround(const Arrangement& arrangement) const;
    // The covers' start: where they were built, or there with Y at 0 (the first arrangement sets Y
    // at once).
    enum class StartY { AsBuilt, Zero };
    scene3d::RowSlide::Places startPlaces(StartY y) const;
    // The picture size all covers get, from the first family whose picture is readable.
    static QSize coverSizeSource(const FontObjects& fonts);
    void readAhead(int from, int to) const;
    void deleteCovers();

    // Puts the covers of the families shown into the flow, in order, and takes them out.
    void fillRow();
    void emptyRow();
    // The row stands still around cover `index` (clamped) at once.
    void standAround(int index);

    std::vector<std::unique_ptr<TCoverFont>> fCovers; // the cover of every family, by model row
    // While the row leaves families out: the model rows it shows (ascending, so that the covers
    // stand in the flow in the same order as here), and each model row's index in it (-1: out).
    bool fFiltered = false;
    std::vector<int> fRow;
    std::vector<int> fIndexOfFamily;
    TLayout3D* fFlow = nullptr;
    ::Viewport3D* fViewport = nullptr;
    CoverGeometry fGeometry;
    // None before the first arrangement (the covers stand where they were built).
    std::optional<Arrangement> fArranged;
    QVector3D fStart;
    QSize fCoverPicture;
    // gCoverIndex: the index of the current cover, 0 until the covers are arranged. One for the
    // process as there is one cover flow; kept here rather than in a global.
    int gCoverIndex = 0;
};
