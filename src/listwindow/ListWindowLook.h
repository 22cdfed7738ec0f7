#pragma once
// The list window's look as its styles give it: the tile style "ItemStyle" with its installed mark
// "customcheck2", and the list style "ListBox1Style1", found by the styles' lookup for the window's
// theme. The tiles' delegate and the grid take every colour, margin, size, font and duration from
// here. The list's frame, background, scroll bars and focus glow are painted by the window's Qt
// style from the same list style.

#include "styles/TileStyle.h"

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include <memory>

namespace styles {
class StyleBook;
class StyleLibrary;
} // namespace styles

struct ListWindowLook {
    const styles::StyleObject* item = nullptr;  // "ItemStyle"
    const styles::StyleObject* check = nullptr; // "customcheck2"
    styles::TileLook tile;                      // empty when either style is missing
    styles::ListLook list;                      // empty when the list style is missing

    // The look of a window whose theme is `theme`.
    static ListWindowLook find(const styles::StyleLibrary& library, const styles::StyleBook* theme);
    // The same look with the tile's parts `scale` times as large (the name's font and band, the
    // margins, the installed mark), for a window whose layout grows with the desktop's text; the
    // pictures keep their own size. The list's look is the window's Qt style's and stays.
    ListWindowLook scaledBy(double scale) const;

    // Where a tile's parts lie when the tile occupies `tile`; without the tile styles the picture
    // takes the whole tile.
    styles::TileParts partsOf(const QRectF& tile) const;
    // The size of a tile whose picture area is `picture`: the picture with the tile's margins and
    // name band around it.
    QSize tileSizeFor(QSize picture) const;
    // The same for a look scaledBy(`scale`), widened where a name in `nameFont` would not fit the
    // band on one line: as wide as the widest of `names` needs, but no wider than `scale` times
    // the tile at a scale of 1, so that a name whole at that scale stays whole and a longer one
    // wraps as it would there.
    QSize tileSizeFor(QSize picture, const QStringList& names, const QFont& nameFont, double scale) const;
    // The name band's font families: the style's, then a stand-in where it is not installed.
    QStringList nameFontFamilies() const;

private:
    // The scaled copies of the tile styles that `item` and `check` point at once scaled.
    std::shared_ptr<const styles::StyleObject> fScaledItem;
    std::shared_ptr<const styles::StyleObject> fScaledCheck;
};
