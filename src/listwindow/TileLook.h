#pragma once
// How the list window's tiles and its list look: where a tile's name band, picture and installed
// mark go, the band's colour and font, the mark's fade, and the list's colours, frame, padding and
// selection. The delegate and the view take every such value from here and hold none of their own.
//
// The values are those of the window's styles ("ItemStyle" with "customcheck2" for a tile,
// "ListBox1Style1" for the list). They are written out here only until the styles' data can be
// read; then these defaults give way to it.

#include <QColor>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

struct TileLook {
    QMarginsF margins{10, 10, 10, 10}; // kept free around the picture and the name band
    qreal nameBandHeight = 25;         // docked to the bottom
    QColor nameColour = Qt::white;
    // The family the styles name first; the others stand in for it where it is not installed
    // (DejaVu Sans descends from Bitstream Vera, drawn like Verdana for the screen).
    QStringList nameFontFamilies{QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")};
    qreal nameFontPixelSize = 18;
    Qt::Alignment nameAlignment = Qt::AlignCenter;
    bool nameWraps = true;
    qreal markStripHeight = 50; // along the picture's bottom edge
    QSizeF markBox{55, 50};     // the check box at the strip's right end
    QSizeF markSize{50, 50};    // the mark's square at the box's top left
    double markFadeInSeconds = 0.2;
};

// Where the parts of a tile lie when the tile occupies `tile`.
struct TileParts {
    QRectF inner;    // inside the margins
    QRectF nameBand; // the bottom of the inner area
    QRectF picture;  // the rest of the inner area; the picture is drawn from its top-left corner
    QRectF mark;     // the installed mark's square
};
TileParts tileParts(const TileLook& look, const QRectF& tile);

// The tile size for pictures of `picture` size: the picture area plus the margins and the band.
QSize tileSizeFor(const TileLook& look, QSize picture);

struct ListLook {
    QColor background = Qt::black;
    QColor frame = QColor::fromRgba(0xFF8E8E8E);
    int frameWidth = 1;
    QMargins contentPadding{10, 10, 10, 0}; // around the tiles, inside the frame beside the scroll bars
    QColor selection = Qt::red;             // behind every selected tile, at the tile's bounds
    int scrollBarExtent = 16;               // the vertical bar's width, the horizontal one's height
};
