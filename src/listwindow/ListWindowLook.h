#pragma once
// The list window's look as its styles give it: the tile style "ItemStyle" with its installed mark
// "customcheck2", and the list style "ListBox1Style1", found by the styles' lookup for the window's
// theme. The tiles' delegate and the grid take every colour, margin, size, font and duration from
// here. The list's frame, background, scroll bars and focus glow are painted by the window's Qt
// style from the same list style.

#include "styles/TileStyle.h"

#include <QRectF>
#include <QSize>
#include <QStringList>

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

    // Where a tile's parts lie when the tile occupies `tile`; without the tile styles the picture
    // takes the whole tile.
    styles::TileParts partsOf(const QRectF& tile) const;
    // The size of a tile whose picture area is `picture`: the picture with the tile's margins and
    // name band around it.
    QSize tileSizeFor(QSize picture) const;
    // The name band's font families: the style's, then a stand-in where it is not installed.
    QStringList nameFontFamilies() const;
};
