#pragma once
// The button row both browsing windows carry at their bottom edge: building it and laying it out.
// Everything here finds the row's controls by name in the window it is given, so it serves the
// cover-flow window and the list window alike:
//
//   LayButtons (85 high)
//     RecButtons (rounded rectangle, centred)
//       BtnInstall, btnDetails, RecUrlButtons (the link buttons' panel), BtnAbout
//     ComInstallFormat (entries ItmTrueType, ItmOpenType)
//
// and the hidden labels TxtInstallFont and TxtUninstallFont, which the window itself carries.

#include "install/InstallToggle.h"

#include <QtGlobal>

#include <functional>

class QString;
class QWidget;

// Whether the row offers the format choice: only for a collection with OpenType files, the same in
// both windows.
enum class FormatChoice { Offered, NotOffered };

// The two windows' layouts differ in a few stored places: the link panel's x and width and the
// format choice's place.
enum class RowVariant { CoverFlowWindow, ListWindow };

// Creates LayButtons under `parent` with the row's controls at their stored places and texts, and
// returns it; the caller docks it to the bottom of its window (a layout or its resize handler).
// Every control is a descendant of `parent`, so the window owns it for the translation walk.
QWidget* createButtonRow(QWidget* parent, RowVariant variant);

// The width of a text as the row measures it.
using TextWidth = std::function<qreal(const QString&)>;
// Widths in `form`'s text font, the font the row's controls draw in.
TextWidth textWidthIn(const QWidget* form);

// Sizes and places the row after the window has been translated and its link buttons exist: the
// install button as wide as the wider of its two captions + 20, the details button as its text
// + 20, each following the one before after a gap of 8, the link panel after them, the About button
// right after the link panel (whose width ends with its own gap), and RecButtons as wide as its
// content with equal margins on both sides. A window lacking one of the controls is left alone.
void layOutButtonRow(QWidget* form);
void layOutButtonRow(QWidget* form, const TextWidth& textWidth);

// The format choice as wide as the wider of its entries' texts + 35.
void sizeFormatChoice(QWidget* form);
void sizeFormatChoice(QWidget* form, const TextWidth& textWidth);

// The keyboard goes through the row as it reads once the link buttons exist: install, About,
// details (the order the row was laid out with), then each link button, then the format choice.
void chainRowFocus(QWidget* form);

// The format the window's ComInstallFormat stands at (TrueType when it has none).
InstallFormat chosenFormat(const QWidget* form);
