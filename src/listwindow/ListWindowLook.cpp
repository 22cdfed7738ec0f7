#include "listwindow/ListWindowLook.h"

#include "listwindow/ListWindowLog.h"
#include "styles/StyleLibrary.h"
#include "styles/StyleScale.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Verdana is rarely installed on Linux. DejaVu Sans (Debian's fonts-dejavu-core) descends from
// Bitstream Vera, which was drawn like Verdana for the screen: wide, open letters of about the same
// width.
const QString kVerdanaStandIn = QStringLiteral("DejaVu Sans");

} // namespace

ListWindowLook ListWindowLook::find(const styles::StyleLibrary& library, const styles::StyleBook* theme) {
    ListWindowLook look;
    const styles::ListWindowStyles found = styles::listWindowStyles(library, theme);
    look.item = found.item;
    look.check = found.check;
    if (found.item && found.check) {
        if (const auto tile = styles::tileLook(*found.item, *found.check))
            look.tile = *tile;
    }
    if (found.list) {
        if (const auto list = styles::listLook(*found.list))
            look.list = *list;
    }
    if (!found.item || !found.check || !found.list)
        qCWarning(lcList) << "the list window's styles are missing: its tiles have no look of their own";
    return look;
}

ListWindowLook ListWindowLook::scaledBy(double scale) const {
    if (!item || !check || !(scale > 0) || scale == 1)
        return *this;
    ListWindowLook scaled = *this;
    scaled.fScaledItem = std::make_shared<const styles::StyleObject>(styles::scaledStyle(*item, scale));
    scaled.fScaledCheck = std::make_shared<const styles::StyleObject>(styles::scaledStyle(*check, scale));
    scaled.item = scaled.fScaledItem.get();
    scaled.check = scaled.fScaledCheck.get();
    if (const auto tile = styles::tileLook(*scaled.item, *scaled.check))
        scaled.tile = *tile;
    return scaled;
}

styles::TileParts ListWindowLook::partsOf(const QRectF& tile) const {
    if (!item || !check)
        return {QRectF(), tile, QRectF()};
    return styles::tileParts(*item, *check, tile);
}

QSize ListWindowLook::tileSizeFor(QSize picture) const {
    const styles::Margins& m = tile.margins;
    return QSize(int(std::ceil(picture.width() + m.left + m.right)),
                 int(std::ceil(picture.height() + tile.nameBandHeight + m.top + m.bottom)));
}

QSize ListWindowLook::tileSizeFor(QSize picture, const QStringList& names, const QFont& nameFont,
                                  double scale) const {
    QSize size = tileSizeFor(picture);
    // The margins are scaled already; the picture is not.
    const qreal sides = tile.margins.left + tile.margins.right;
    const int limit = int(std::ceil(picture.width() * std::max(scale, 1.0) + sides));
    if (size.width() >= limit)
        return size;
    // The band's width is the tile's less what lies beside the band in it.
    const qreal beside = size.width() - partsOf(QRectF(QPointF(0, 0), QSizeF(size))).nameBand.width();
    const QFontMetricsF metrics(nameFont);
    qreal widest = 0;
    for (const QString& name : names)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    size.setWidth(std::clamp(int(std::ceil(widest + beside)), size.width(), limit));
    return size;
}

QStringList ListWindowLook::nameFontFamilies() const {
    QStringList families;
    if (!tile.nameFontFamily.isEmpty())
        families.append(tile.nameFontFamily);
    if (!families.contains(kVerdanaStandIn, Qt::CaseInsensitive))
        families.append(kVerdanaStandIn);
    return families;
}
