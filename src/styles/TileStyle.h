#pragma once
// The list window's styles as its delegate and view read them: where a tile's name band, picture
// and installed mark go, the band's colour and font, the mark's fade, and the list's colours,
// frame, content padding and focus glow. The values are the styles' own ("ItemStyle",
// "customcheck2", "ListBox1Style1"), so the delegate keeps none of its own.

#include "styles/StyleObject.h"

#include <QRectF>

#include <optional>

namespace styles {

class StyleBook;
class StyleLibrary;

struct TileLook {
    Margins margins; // kept free around the tile's picture and name band
    qreal nameBandHeight = 0;
    QColor nameColour;
    QString nameFontFamily;
    qreal nameFontSize = 0;
    Qt::Alignment nameAlignment;
    bool nameWraps = false;
    qreal markStripHeight = 0;
    QSizeF markBox;  // the check box that holds the mark, at the strip's right end
    QSizeF markSize; // the mark's picture square, at the box's top left
    double markFadeInSeconds = 0;
    double markVanishSeconds = 0;
};

// Where the parts of a tile lie when the tile occupies `tile`.
struct TileParts {
    QRectF nameBand;
    QRectF picture;
    QRectF mark;
};

struct ListLook {
    Fill background;
    Fill frame;
    Margins frameMargins;   // inside the frame: the scroll bars and the content
    Margins contentPadding; // around the tiles inside the content
    Fill selection;         // behind every selected tile, at the tile's bounds
    std::optional<Glow> focusGlow;
    qreal verticalScrollBarWidth = 0;
    qreal horizontalScrollBarHeight = 0;
};

std::optional<TileLook> tileLook(const StyleObject& itemStyle, const StyleObject& checkStyle);
TileParts tileParts(const StyleObject& itemStyle, const StyleObject& checkStyle, const QRectF& tile);
std::optional<ListLook> listLook(const StyleObject& listStyle);

// The styles by their names, found by the lookup rules for a window whose theme is `theme`.
struct ListWindowStyles {
    const StyleObject* item = nullptr;  // "ItemStyle"
    const StyleObject* check = nullptr; // "customcheck2"
    const StyleObject* list = nullptr;  // "ListBox1Style1"
};
ListWindowStyles listWindowStyles(const StyleLibrary& library, const StyleBook* theme);

} // namespace styles
