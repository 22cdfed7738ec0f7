#include "listwindow/TileDelegate.h"

#include "browse/FamilyListModel.h"
#include "listwindow/MarkFades.h"
#include "picturecache/PictureCache.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QPainter>

#include <cmath>

TileDelegate::TileDelegate(QAbstractItemView* view, MarkFades* fades, PictureCache* cache, QObject* parent)
    : QAbstractItemDelegate(parent), fView(view), fFades(fades), fCache(cache) {}

void TileDelegate::setLook(const ListWindowLook& look) {
    fLook = look;
    fNameFont = QFont();
    fNameFont.setFamilies(look.nameFontFamilies());
    if (look.tile.nameFontSize > 0)
        fNameFont.setPixelSize(int(std::lround(look.tile.nameFontSize)));
    if (fFades)
        fFades->setFadeInSeconds(look.tile.markFadeInSeconds);
}

void TileDelegate::setTileSize(QSize size) {
    fTileSize = size;
}

QSize TileDelegate::pictureAreaSize() const {
    const styles::TileParts parts = fLook.partsOf(QRectF(QPointF(0, 0), QSizeF(fTileSize)));
    return QSize(std::max(0, int(std::floor(parts.picture.width()))),
                 std::max(0, int(std::floor(parts.picture.height()))));
}

QSize TileDelegate::pictureRequestSize() const {
    const QSize area = pictureAreaSize();
    return fDrawLimit.isEmpty() ? area : area.boundedTo(fDrawLimit);
}

void TileDelegate::setCheckmark(const QImage& picture) {
    const QSize square = fLook.tile.markSize.toSize();
    if (picture.isNull() || square.isEmpty()) {
        fCheckmark = QImage();
        return;
    }
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    fCheckmark = image.width() > square.width() || image.height() > square.height()
                     ? image.scaled(square, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     : image;
}

QSize TileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return fTileSize;
}

void TileDelegate::beginFrame() {
    fFrame = Frame{};
}

TileDelegate::Frame TileDelegate::endFrame() {
    return std::exchange(fFrame, Frame{});
}

void TileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QRectF tile = option.rect;
    const styles::TileParts parts = fLook.partsOf(tile);
    const int row = index.row();
    fFrame.drawn.push_back(row);

    painter->save();
    painter->setClipRect(tile, Qt::IntersectClip);
    // The selection, as the view's style paints it behind an item.
    if (option.state & QStyle::State_Selected && fView)
        fView->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, fView);

    // The name band first and the picture after it, as the tile's parts lie one over the other: a
    // name that wraps beyond its band goes under the picture.
    painter->setFont(fNameFont);
    painter->setPen(fLook.tile.nameColour);
    // Not cut at the band's edges: a text part of a tile draws beyond its bounds within the tile.
    const int flags =
        int(fLook.tile.nameAlignment) | (fLook.tile.nameWraps ? Qt::TextWordWrap : 0) | Qt::TextDontClip;
    painter->drawText(parts.nameBand, flags, index.data(FamilyListModel::NameRole).toString());

    const QString file = index.data(FamilyListModel::PictureRole).toString();
    const QSize area = pictureRequestSize();
    if (fCache && !area.isEmpty()) {
        PictureCache::Waiter waiter;
        if (fView) {
            QAbstractItemView* view = fView;
            waiter = {view->viewport(), [view, row] {
                          if (QAbstractItemModel* model = view->model())
                              view->update(model->index(row, 0));
                      }};
        }
        const PictureCache::Lookup found =
            fCache->fetch(file, area, PictureCache::Fit::Cut, std::move(waiter));
        if (found.state == PictureCache::State::Ready) {
            painter->save();
            painter->setClipRect(parts.picture, Qt::IntersectClip);
            // At its own pixel size: the picture is never scaled.
            painter->drawImage(QRectF(parts.picture.topLeft(), QSizeF(found.image.size())), found.image);
            painter->restore();
        } else if (found.state == PictureCache::State::Pending) {
            fFrame.lacking.push_back(row);
        }
    }

    if (!fCheckmark.isNull() && index.data(FamilyListModel::InstalledRole).toBool()) {
        // The fades go by the family's row in the families model, whatever a filter shows.
        const auto* shown = qobject_cast<const QAbstractProxyModel*>(index.model());
        const int familyRow = shown ? shown->mapToSource(index).row() : row;
        const qreal opacity = fFades ? fFades->opacityOnDraw(familyRow) : 1;
        if (opacity > 0) {
            const QSizeF mark = QSizeF(fCheckmark.size());
            const QPointF at(parts.mark.left() + (parts.mark.width() - mark.width()) / 2,
                             parts.mark.top() + (parts.mark.height() - mark.height()) / 2);
            painter->setOpacity(painter->opacity() * opacity);
            painter->drawImage(QRectF(at, mark), fCheckmark);
        }
    }

    if (option.state & QStyle::State_HasFocus && fFocus.width > 0) {
        const qreal half = fFocus.width / 2.0;
        const qreal in = fFocus.inset + half;
        painter->setOpacity(1);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(fFocus.ring, fFocus.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(tile.adjusted(in, in, -in, -in));
    }
    painter->restore();
}
