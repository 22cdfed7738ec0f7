#pragma once
// Paints a family's tile in the list window, as the tile style lays it out: the selection behind a
// selected tile (the list style's, through the view's Qt style; it shows in the margins and behind
// the name), the name band along the bottom, the preview picture at its own
// pixel size from the picture area's top-left corner and cut off at the area's edges, and over the
// picture's lower right part the installed mark when the family is installed; round the current tile
// the focus ring while the list has the keys.
//
// Pictures come from the picture cache, cut to the picture area; a tile whose picture is still
// being decoded is drawn without it and repainted when it arrives. Each paint pass of the view can
// be counted (beginFrame/endFrame): how many tiles were drawn and which lacked their picture.

#include "listwindow/ListWindowLook.h"
#include "styles/LayoutLooks.h"

#include <QAbstractItemDelegate>
#include <QFont>
#include <QImage>
#include <QPointer>

#include <vector>

class MarkFades;
class PictureCache;
class QAbstractItemView;

class TileDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    // `view` is the view the delegate paints for: its viewport is told when a picture arrives.
    TileDelegate(QAbstractItemView* view, MarkFades* fades, PictureCache* cache, QObject* parent = nullptr);

    void setLook(const ListWindowLook& look);
    const ListWindowLook& look() const { return fLook; }
    // The font the names are drawn in.
    QFont nameFont() const { return fNameFont; }
    // Every tile gets this size, whatever the size of its own picture.
    void setTileSize(QSize size);
    QSize tileSize() const { return fTileSize; }
    // The installed mark's picture, fitted into the mark's square: a larger one shrunk in
    // proportion, a smaller one kept at its size; centred. A null picture shows no mark.
    void setCheckmark(const QImage& picture);
    QImage checkmark() const { return fCheckmark; }

    // The picture area of a tile of the tile size.
    QSize pictureAreaSize() const;
    // The largest picture any window draws (PictureCaches::drawLimit()); empty: no limit.
    void setDrawLimit(QSize limit) { fDrawLimit = limit; }
    // What the pictures are cut to and asked for at: the picture area, no larger than the draw
    // limit. A picture larger than the screen shows its top-left part, as large as the screen, and
    // costs no more memory than that, however large the tiles are.
    QSize pictureRequestSize() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    struct Frame {
        std::vector<int> drawn;   // rows whose tiles were drawn
        std::vector<int> lacking; // those drawn without their picture while it was being decoded
    };
    void beginFrame();
    Frame endFrame();

private:
    QPointer<QAbstractItemView> fView;
    MarkFades* fFades = nullptr;
    PictureCache* fCache = nullptr;
    ListWindowLook fLook;
    styles::TileFocusLook fFocus = styles::tileFocusLook();
    QFont fNameFont;
    QSize fTileSize;
    QSize fDrawLimit;
    QImage fCheckmark;
    mutable Frame fFrame;
};
