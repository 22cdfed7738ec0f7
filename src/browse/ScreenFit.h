#pragma once
// Where windows and dialogs go on the screen. The rules are pure functions of sizes and places;
// the wrappers apply them on the primary screen's available area (the screen without its panels),
// always keeping a window's top-left corner inside that area so that its title bar can be reached.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Whether a window taller than the area keeps its height (the cover-flow window) or is cut to the
// area's height (the list window). A window wider than the area always gets the area's width.
enum class FitHeight { Keep, Cut };

// The outer rectangle of a window of outer size `window` fitted into `area` and centred in it
// (halves truncated toward zero), its top-left corner kept inside the area.
QRect fitAndCentre(QSize window, const QRect& area, FitHeight height);

// The scale at which a window of outer size `window` shows whole in `area`: 1 when it fits, else the
// largest that fits both its width and its height. A window is shown smaller rather than cut.
double scaleToFit(QSize window, const QRect& area);

// `topLeft` moved the least way into `area`.
QPoint keepCornerInside(QPoint topLeft, const QRect& area);

// The outer top-left corner of a dialog opened over a window: the opener's outer corner plus half
// the difference of the two client sizes (truncated toward zero, so a dialog larger than its
// opener lies above and to the left of it), then kept inside `area`.
QPoint dialogPlace(QPoint openerOuterTopLeft, QSize openerClient, QSize dialogClient, const QRect& area);

// The primary screen's available area; an empty rectangle when there is no screen.
QRect primaryScreenArea();

// Applies fitAndCentre to a top-level window on the primary screen's available area: its width
// (and with FitHeight::Cut its height) shrinks when it does not fit, then it moves.
void fitAndCentreOnPrimaryScreen(QWidget* window, FitHeight height);

// Places `dialog` over `opener` by dialogPlace on the primary screen's available area; without an
// opener the dialog is centred in the area.
void placeDialogOver(QWidget* dialog, const QWidget* opener);
