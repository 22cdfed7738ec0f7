#include "listwindow/TileGrid.h"

#include "browse/FamilyListModel.h"
#include "listwindow/RepeatArrowScrollBar.h"
#include "listwindow/TileDelegate.h"
#include "listwindow/TileKeys.h"
#include "picturecache/PictureCaches.h"
#include "styles/LayoutLooks.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One notch of the wheel scrolls this many steps.
constexpr int kStepsPerNotch = 3;
// Scrolling without an animation (the thumb, the arrows) is assumed to go on at least this fast
// when the pictures ahead are queued, so that they are needed soon rather than never.
constexpr double kSlowestPxPerNs = 0.5e-6; // 500 pixels a second
// Pictures are kept for this many screens: the one shown, those just left and those coming.
constexpr int kScreensKept = 6;
constexpr qint64 kMinimumBudgetBytes = 8ll * 1024 * 1024;

// The point in time (0 to 1) at which a scroll eased by `easing` has covered `part` of its way; the
// easing rises steadily, so halving the interval finds it.
double progressFor(const QEasingCurve& easing, double part) {
    double lo = 0;
    double hi = 1;
    for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        (easing.valueForProgress(mid) < part ? lo : hi) = mid;
    }
    return hi;
}

} // namespace

TileGrid::TileGrid(QWidget* parent) : QListView(parent) {
    fClock.start();
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::SinglePass);
    setSpacing(0);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionRectVisible(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);

    fScrollBar = new RepeatArrowScrollBar(Qt::Vertical, this);
    fScrollBar->setObjectName(QStringLiteral("vscrollbar"));
    setVerticalScrollBar(fScrollBar);
    fScrollBar->installEventFilter(this);
    connect(fScrollBar, &QScrollBar::valueChanged, this, &TileGrid::scrolled);
    // Taking the thumb or an arrow ends an animated scroll where it stands.
    connect(fScrollBar, &QScrollBar::sliderPressed, this, [this] { fScroll->stop(); });
    connect(fScrollBar, &RepeatArrowScrollBar::arrowPressed, this, [this] { fScroll->stop(); });
    connect(fScrollBar, &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        if (fScroll->state() == QAbstractAnimation::Running)
            fScroll->setEndValue(std::clamp(fScroll->endValue().toInt(), minimum, maximum));
    });

    // How the wheel's scroll moves is the styles'.
    const styles::ScrollAnimationLook wheel = styles::listWheelScrollLook();
    fScroll = new QVariantAnimation(this);
    fScroll->setDuration(wheel.durationMs);
    fScroll->setEasingCurve(wheel.easing);
    connect(fScroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { fScrollBar->setValue(value.toInt()); });
}

TileGrid::~TileGrid() {
    fScrollBar->removeEventFilter(this);
}

void TileGrid::setTileDelegate(TileDelegate* delegate) {
    fDelegate = delegate;
    setItemDelegate(delegate);
    if (fDelegate)
        fDelegate->setTileSize(fTileSize);
}

void TileGrid::setListLook(const styles::ListLook& look) {
    // A styled frame is as wide as the style says, and drawn by it.
    setFrameShape(QFrame::StyledPanel);
    const styles::Margins& padding = look.contentPadding;
    setViewportMargins(int(padding.left), int(padding.top), int(padding.right), int(padding.bottom));
    viewport()->setAutoFillBackground(true);
}

void TileGrid::setTileSize(QSize size) {
    fTileSize = size.expandedTo(QSize(1, 1));
    if (fDelegate)
        fDelegate->setTileSize(fTileSize);
    setGridSize(fTileSize);
    updateSteps();
    updateBudget();
    doItemsLayout();
}

int TileGrid::columns() const {
    return std::max(1, viewport()->width() / fTileSize.width());
}

int TileGrid::scrollStep() const {
    return std::max(1, viewport()->height() / 5);
}

int TileGrid::scrollTarget() const {
    if (fScroll->state() == QAbstractAnimation::Running)
        return fScroll->endValue().toInt();
    return fScrollBar->value();
}

void TileGrid::scrollAnimated(int delta) {
    const int target = std::clamp(scrollTarget() + delta, fScrollBar->minimum(), fScrollBar->maximum());
    fScroll->stop();
    if (target == fScrollBar->value())
        return;
    if (fMotion == desktop::Motion::Reduced) {
        // A jump: the tiles passed over never show, those at the target are drawn as they come.
        fScrollBar->setValue(target);
        return;
    }
    fScroll->setStartValue(fScrollBar->value());
    fScroll->setEndValue(target);
    readAheadTowards(target, qint64(fScroll->duration()) * 1'000'000);
    fScroll->start();
}

void TileGrid::setMotion(desktop::Motion motion) {
    fMotion = motion;
    if (fMotion == desktop::Motion::Reduced && fScroll->state() == QAbstractAnimation::Running) {
        const int target = fScroll->endValue().toInt();
        fScroll->stop();
        fScrollBar->setValue(target);
    }
}

void TileGrid::keyboardSearch(const QString& search) {
    Q_UNUSED(search);
}

QModelIndex TileGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    Q_UNUSED(modifiers);
    if (!model())
        return {};
    TileMove move;
    switch (cursorAction) {
    case MoveLeft:
        move = TileMove::Left;
        break;
    case MoveRight:
        move = TileMove::Right;
        break;
    case MoveUp:
        move = TileMove::Up;
        break;
    case MoveDown:
        move = TileMove::Down;
        break;
    case MoveHome:
        move = TileMove::Home;
        break;
    case MoveEnd:
        move = TileMove::End;
        break;
    case MovePageUp:
        move = TileMove::PageUp;
        break;
    case MovePageDown:
        move = TileMove::PageDown;
        break;
    default:
        return currentIndex();
    }
    // A page is as many rows as the whole list's height holds whole tiles.
    const int pageRows = height() / fTileSize.height();
    const QModelIndex current = currentIndex();
    const int target = tileMoveTarget(move, current.isValid() ? current.row() : -1,
                                      model()->rowCount(rootIndex()), columns(), pageRows);
    return target < 0 ? QModelIndex() : model()->index(target, 0, rootIndex());
}

void TileGrid::keyPressEvent(QKeyEvent* event) {
    if (fKeyHandler)
        fKeyHandler(event);
    QListView::keyPressEvent(event);
}

void TileGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of the double click selects what it is over, as any press does.
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT contentDoubleClicked();
}

bool TileGrid::takeWheel(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return false;
    event->accept();
    if (const int notches = fWheel.add(delta))
        scrollAnimated(-notches * kStepsPerNotch * scrollStep());
    return true;
}

void TileGrid::wheelEvent(QWheelEvent* event) {
    if (!takeWheel(event))
        QListView::wheelEvent(event);
}

bool TileGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fScrollBar && event->type() == QEvent::Wheel)
        return takeWheel(static_cast<QWheelEvent*>(event));
    return QListView::eventFilter(watched, event);
}

void TileGrid::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    updateSteps();
    updateBudget();
}

void TileGrid::updateSteps() {
    fScrollBar->setArrowStep(scrollStep());
}

void TileGrid::updateBudget() {
    if (!fPictures || !fDelegate)
        return;
    const QSize area = fDelegate->pictureRequestSize();
    const qint64 pictureBytes = qint64(area.width()) * area.height() * 4;
    const int rowsShown = viewport()->height() / fTileSize.height() + 2;
    const qint64 tiles = qint64(columns()) * rowsShown * kScreensKept;
    fPictures->want(PictureBudget::Holder::Pictures, std::max(tiles * pictureBytes, kMinimumBudgetBytes));
}

std::pair<int, int> TileGrid::rowsBetween(int top, int bottom) const {
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    if (count == 0 || bottom <= top)
        return {0, -1};
    const int h = fTileSize.height();
    const int firstLine = std::max(top, 0) / h;
    const int lastLine = std::max(bottom - 1, 0) / h;
    return {std::min(firstLine * columns(), count), std::min((lastLine + 1) * columns(), count) - 1};
}

void TileGrid::requestAhead(int firstRow, int lastRow, const std::function<qint64(int row)>& neededAt,
                            qint64 nowNs) {
    if (!fPictures || !fDelegate || !model())
        return;
    const QSize area = fDelegate->pictureRequestSize();
    if (area.isEmpty())
        return;
    for (int row = firstRow; row <= lastRow; ++row) {
        const QString file = model()->index(row, 0).data(FamilyListModel::PictureRole).toString();
        fPictures->full().requestAhead(file, area, PictureCache::Fit::Cut, {neededAt(row), nowNs});
    }
}

void TileGrid::readAheadTowards(int targetValue, qint64 durationNs) {
    const int shown = viewport()->height();
    const int from = fScrollBar->value();
    const int way = targetValue - from;
    if (way == 0 || shown <= 0)
        return;
    const qint64 now = fClock.nsecsElapsed();
    const int h = fTileSize.height();
    const int cols = columns();
    // How far along the way the edge of the shown area must have come for a tile row at content
    // position y to appear, turned into a time through the scroll's easing.
    const QEasingCurve easing = fScroll->easingCurve();
    const auto timeFor = [&](int rowTop) {
        const int edge = way > 0 ? from + shown : from;
        const double reach = way > 0 ? double(rowTop - edge) : double(edge - (rowTop + h));
        const double t = progressFor(easing, std::clamp(reach / std::abs(way), 0.0, 1.0));
        const double beyond = std::max(0.0, std::abs(reach) - std::abs(way));
        return now + qint64(t * double(durationNs)) + qint64(beyond / kSlowestPxPerNs);
    };
    const auto [first, last] =
        way > 0 ? rowsBetween(from + shown, targetValue + 2 * shown) : rowsBetween(targetValue - shown, from);
    requestAhead(
        first, last, [&](int row) { return timeFor((row / cols) * h); }, now);
}

void TileGrid::scrolled(int value) {
    const qint64 now = fClock.nsecsElapsed();
    const int moved = value - fLastValue;
    const qint64 elapsed = std::max<qint64>(now - fLastValueNs, 1'000'000);
    fLastValue = value;
    fLastValueNs = now;
    // An animated scroll read ahead when it started.
    if (moved == 0 || fScroll->state() == QAbstractAnimation::Running)
        return;
    const double speed = std::max(std::abs(moved) / double(elapsed), kSlowestPxPerNs);
    const int shown = viewport()->height();
    const int h = fTileSize.height();
    const int cols = columns();
    const auto [first, last] =
        moved > 0 ? rowsBetween(value + shown, value + 2 * shown) : rowsBetween(value - shown, value);
    requestAhead(
        first, last,
        [&](int row) {
            const int top = (row / cols) * h;
            const double reach = moved > 0 ? top - (value + shown) : value - (top + h);
            return now + qint64(std::max(reach, 0.0) / speed);
        },
        now);
}

void TileGrid::prefetchFirstScreen() {
    if (!fPictures || !fDelegate || !model())
        return;
    const QSize area = fDelegate->pictureRequestSize();
    if (area.isEmpty())
        return;
    const auto [first, last] = rowsBetween(0, viewport()->height());
    for (int row = first; row <= last; ++row) {
        const QString file = model()->index(row, 0).data(FamilyListModel::PictureRole).toString();
        fPictures->full().request(file, area, PictureCache::Fit::Cut, PictureCache::Waiter{});
    }
}

void TileGrid::paintEvent(QPaintEvent* event) {
    QElapsedTimer timer;
    timer.start();
    if (fDelegate)
        fDelegate->beginFrame();
    QListView::paintEvent(event);
    FrameStats stats;
    if (fDelegate) {
        TileDelegate::Frame frame = fDelegate->endFrame();
        stats.drawn = std::move(frame.drawn);
        stats.lacking = std::move(frame.lacking);
    }
    stats.paintNs = timer.nsecsElapsed();
    stats.scrollValue = fScrollBar->value();
    Q_EMIT frameDrawn(stats);
}
