#pragma once
// LayButtons: the button row both browsing windows carry at their bottom edge. The install,
// details and About buttons and the collection's link buttons stand in a dark rounded rectangle,
// which the row keeps centred whenever either changes size; beside it the choice between the
// TrueType and the OpenType files:
//
//   LayButtons (85 high)
//     RecButtons (rounded rectangle, centred)
//       BtnInstall, btnDetails, RecUrlButtons (the link buttons' panel), BtnAbout
//     ComInstallFormat (entries ItmTrueType, ItmOpenType)
//
// The row tells by its signals what the user does with it. Its controls are its typed members and
// keep the names of the windows' layouts, by which translators, the accessibility tools and the
// tests know them; the translation walk reaches their texts as the row's children.

#include "browse/URLButtons.h"
#include "install/InstallFormat.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class FormatChoiceEntry;
class QComboBox;
class QPushButton;

// Whether the row offers the format choice: only for a collection with OpenType files, the same in
// both windows.
enum class FormatChoice { Offered, NotOffered };

// The two windows' layouts differ in a few stored places: the link panel's x and width and the
// format choice's place.
enum class RowVariant { CoverFlowWindow, ListWindow };

// The width of a text as the row measures it.
using TextWidth = std::function<qreal(const QString&)>;
// Widths in `form`'s text font, the font the row's controls draw in.
TextWidth textWidthIn(const QWidget* form);

class ButtonRow : public QWidget {
    Q_OBJECT
public:
    // The row with its controls at their stored places and texts, 85 high and as wide as `parent`;
    // the caller docks it to the bottom of its window.
    ButtonRow(RowVariant variant, QWidget* parent);

    // The row laid out at `scale` times its stored size, for a text that much larger (the fonts
    // its controls draw in are the window's): heights, places, paddings and gaps grow alike; the
    // widths that come from texts follow when layOut() and sizeFormatChoice() measure them, the
    // link buttons when setLinks() builds them. 1 unless set.
    void setLayoutScale(double scale);
    double layoutScale() const { return fScale; }
    // The narrowest row in which the rounded rectangle, centred, and the format choice beside it
    // (where offered) show whole, after layOut() and sizeFormatChoice().
    int neededWidth() const;

    // Builds the link buttons of the link list `file` into RecUrlButtons (an empty name or a
    // missing file: none), then the keyboard goes through the row as it reads on the screen:
    // install, details, each link button, About, the format choice.
    void setLinks(const QString& file);
    TURLButtons* links() const { return fLinks; }

    // The row layout, after the window has been translated, its link buttons exist and the format
    // choice is offered or not: the install button as wide as the wider of its two captions + 20
    // (where the choice is offered, the widest of them with a format named, installCaption()), the details
    // button as its text + 20, each following the one before after a gap of 8, the link panel after them, the
    // About button right after the link panel (whose width ends with its own gap), and RecButtons as wide as
    // its content with equal margins on both sides.
    void layOut(const QString& installCaption, const QString& uninstallCaption);
    void layOut(const QString& installCaption, const QString& uninstallCaption, const TextWidth& textWidth);

    // The format choice is visible exactly when offered; the row keeps the flag also while its
    // window is hidden.
    void setFormatChoice(FormatChoice choice);
    FormatChoice formatChoice() const;
    // The format choice as wide as the wider of its entries' texts + 35.
    void sizeFormatChoice();
    void sizeFormatChoice(const TextWidth& textWidth);
    // The format the choice stands at (TrueType whatever the entry's text, unless ItmOpenType is
    // chosen; a hidden choice keeps its first entry).
    InstallFormat chosenFormat() const;
    // The install button's `caption` with `format` named after it, as the format choice's entry
    // names it ("Install font (OpenType)"): for a family installed, or to be installed, in the format
    // that is not the one chosen. Without a format, the caption as it is.
    QString installCaption(const QString& caption, std::optional<InstallFormat> format) const;

    QWidget* RecButtons = nullptr;
    QPushButton* BtnInstall = nullptr;
    QPushButton* btnDetails = nullptr;
    QWidget* RecUrlButtons = nullptr;
    QPushButton* BtnAbout = nullptr;
    QComboBox* ComInstallFormat = nullptr;
    FormatChoiceEntry* ItmTrueType = nullptr;
    FormatChoiceEntry* ItmOpenType = nullptr;

Q_SIGNALS:
    void installClicked();
    void detailsClicked();
    void aboutClicked();
    // The user chose another entry of the format choice.
    void formatChosen(InstallFormat format);
    // A link button was clicked (the link buttons open their targets themselves).
    void linkClicked(const QString& target);
    // After each change of size, once RecButtons has its new place.
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chainFocus();
    int scaled(double length) const;
    // Every control at its stored place and size, times the layout scale; the widths that come
    // from texts are set by layOut() and sizeFormatChoice().
    void placeAsStored();

    QPointer<TURLButtons> fLinks;
    RowVariant fVariant;
    double fScale = 1;
};

// Moves `child` to the centre of its parent, halves truncated toward zero.
void centreInParent(QWidget* child);
