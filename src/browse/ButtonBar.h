#pragma once
// The object behind a window's button row: it opens the About dialog over its window, keeps the
// format choice centred in the free space right of the rounded rectangle, and gives the install
// button the caption for the current family. The row and the two captions (the window's hidden
// labels, translated with it) are handed to it; it looks nothing up.

#include "install/InstallFormat.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class ButtonRow;
class QLabel;
struct HiddenTexts;

class TButtonBar : public QObject {
    Q_OBJECT
public:
    // The bar of `Form`'s `row`, with the captions of `texts`: it takes over the row's About click
    // (whatever else was connected to it) and its resizes, then places the format choice once. The
    // bar is a child of Form and goes with it.
    TButtonBar(QWidget* Form, ButtonRow* row, const HiddenTexts& texts);

    // Shows the About dialog modally, placed over this bar's window.
    void aboutClick(QObject* Sender);
    // Places a visible ComInstallFormat level with BtnAbout, centred between RecButtons' right edge
    // and LayButtons' right edge. A hidden choice stays where it is.
    void layoutResize(QObject* Sender);
    // The install button's caption: the text of TxtUninstallFont for an installed family, else that
    // of TxtInstallFont.
    void updateInstallBtn(bool checked);
    // The same caption naming `format` (ButtonRow::installCaption), the format of the family's files
    // installed, or to be installed, where it is not the one chosen.
    void updateInstallBtn(bool checked, std::optional<InstallFormat> format);

private:
    QPointer<QWidget> FForm;
    QPointer<ButtonRow> fRow;
    QPointer<QLabel> fInstallText;
    QPointer<QLabel> fUninstallText;
};
