#include "listwindow/ListWindowLook.h"

#include "listwindow/ListWindowLog.h"
#include "styles/StyleLibrary.h"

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

QStringList ListWindowLook::nameFontFamilies() const {
    QStringList families;
    if (!tile.nameFontFamily.isEmpty())
        families.append(tile.nameFontFamily);
    if (!families.contains(kVerdanaStandIn, Qt::CaseInsensitive))
        families.append(kVerdanaStandIn);
    return families;
}
