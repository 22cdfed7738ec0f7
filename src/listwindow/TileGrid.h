#pragma once
// ListBox1, the list window's grid of tiles: a QListView in icon mode in which every tile has the
// same size, filling the rows left to right from the inner left edge (tile k of a row starts k tile
// widths in), as many columns as the inner width holds whole tiles, recomputed whenever the list
// changes size. Only vertical scrolling, unless one tile is wider than the list.
//
// The list takes what its window does not: its keys move the current tile by the rules of
// tileMoveTarget (the window's key handler runs first); typed characters never search among the
// tiles; a double click anywhere in the content is reported; the wheel scrolls three steps per
// notch, animated; the vertical scroll bar's arrows repeat only as the window makes them.
//
// One step is a fifth of the height the list shows. Pictures of the tiles about to come on screen
// are read ahead while the list scrolls, and the picture cache keeps those of a few screens.

#include "browse/WheelNotches.h"
#include "desktop/ReducedMotion.h"
#include "styles/TileStyle.h"

#include <QElapsedTimer>
#include <QListView>
#include <QPointer>

#include <functional>
#include <vector>

class PictureCaches;
class QVariantAnimation;
class RepeatArrowScrollBar;
class TileDelegate;

class TileGrid : public QListView {
    Q_OBJECT
public:
    explicit TileGrid(QWidget* parent = nullptr);
    ~TileGrid() override;

    // The delegate that paints the tiles and gives their size; the grid keeps its own tile size
    // in step with it.
    void setTileDelegate(TileDelegate* delegate);
    TileDelegate* tileDelegate() const { return fDelegate; }
    // The list style's content padding around the tiles; its frame, background, scroll bars and
    // focus glow come from the window's Qt style.
    void setListLook(const styles::ListLook& look);
    // The caches the tiles' pictures come from (the full one), for the read-ahead and its share of
    // the program's budget.
    void setPictures(PictureCaches* pictures) { fPictures = pictures; }
    // Every tile's size; the grid's cells are exactly this size.
    void setTileSize(QSize size);
    QSize tileSize() const { return fTileSize; }

    // Whole tiles across the inner width, at least 1.
    int columns() const;
    // One step of scrolling: a fifth of the height the list shows.
    int scrollStep() const;
    RepeatArrowScrollBar* arrowScrollBar() const { return fScrollBar; }
    // Where an animated scroll is heading (the scroll bar's value when none runs).
    int scrollTarget() const;
    // Scrolls by `delta` (negative: up), animated; further scrolls before the end add to the target.
    // With motion reduced the list stands at the target at once.
    void scrollAnimated(int delta);
    // Reduced: a running scroll ends at its target now, and later ones are not animated.
    void setMotion(desktop::Motion motion);

    // Called for every key press before the list's own handling.
    void setKeyHandler(std::function<void(QKeyEvent*)> handler) { fKeyHandler = std::move(handler); }

    // Starts decoding the pictures of the tiles the list shows first, before it is drawn.
    void prefetchFirstScreen();

    struct FrameStats {
        qint64 paintNs = 0;
        std::vector<int> drawn;   // rows whose tiles were drawn
        std::vector<int> lacking; // those drawn without their picture while it was being decoded
        int scrollValue = 0;
    };

    // Typed characters never search: tiles carry no text of their own to find.
    void keyboardSearch(const QString& search) override;

Q_SIGNALS:
    // A double click with the left button anywhere in the content, on a tile or not.
    void contentDoubleClicked();
    // After each paint of the content.
    void frameDrawn(const TileGrid::FrameStats& stats);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The wheel over the content or over the scroll bar: whole notches, three steps each.
    bool takeWheel(QWheelEvent* event);
    void updateSteps();
    void updateBudget();
    // Reads ahead the pictures of the tiles between the shown area and the area at `targetValue`
    // (and a screen beyond it), needed as a scroll of `durationNs` brings them on screen.
    void readAheadTowards(int targetValue, qint64 durationNs);
    void scrolled(int value);
    // The rows whose tiles meet the band [top, bottom) of the content.
    std::pair<int, int> rowsBetween(int top, int bottom) const;
    void requestAhead(int firstRow, int lastRow, const std::function<qint64(int row)>& neededAt,
                      qint64 nowNs);

    TileDelegate* fDelegate = nullptr;
    PictureCaches* fPictures = nullptr;
    RepeatArrowScrollBar* fScrollBar = nullptr;
    QVariantAnimation* fScroll = nullptr;
    QSize fTileSize{1, 1};
    WheelNotches fWheel;
    std::function<void(QKeyEvent*)> fKeyHandler;
    QElapsedTimer fClock;
    int fLastValue = 0;
    qint64 fLastValueNs = 0;
    desktop::Motion fMotion = desktop::Motion::Full;
};
