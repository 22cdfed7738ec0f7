#include "browse/ButtonBar.h"

#include "browse/About.h"
#include "browse/BrowseLog.h"
#include "browse/ButtonRow.h"
#include "browse/HiddenTexts.h"
#include "browse/PixelRounding.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TButtonBar::TButtonBar(QWidget* Form, ButtonRow* row, const HiddenTexts& texts)
    : QObject(Form), FForm(Form), fRow(row), fInstallText(texts.TxtInstallFont),
      fUninstallText(texts.TxtUninstallFont) {
    setObjectName(QStringLiteral("ButtonBar"));
    if (row) {
        disconnect(row, &ButtonRow::aboutClicked, nullptr, nullptr);
        connect(row, &ButtonRow::aboutClicked, this, [this] { aboutClick(fRow); });
        // The row centres the rounded rectangle first; the choice goes by the rectangle's new place.
        connect(row, &ButtonRow::resized, this, [this] { layoutResize(fRow); });
    }
    layoutResize(Form);
}

void TButtonBar::aboutClick(QObject* Sender) {
    Q_UNUSED(Sender);
    if (!FrmAbout) {
        qCWarning(lcBrowse) << "button bar: no About dialog to show";
        return;
    }
    FrmAbout->ShowModalWindow(FForm);
}

void TButtonBar::layoutResize(QObject* Sender) {
    Q_UNUSED(Sender);
    if (!fRow || fRow->ComInstallFormat->isHidden())
        return;
    QWidget* choice = fRow->ComInstallFormat;
    const QWidget* rec = fRow->RecButtons;
    const int right = rec->x() + rec->width();
    const double x = right + (fRow->width() - right - choice->width()) / 2.0;
    choice->move(toPixels(x), rec->y() + fRow->BtnAbout->y());
}

void TButtonBar::updateInstallBtn(bool checked) {
    updateInstallBtn(checked, std::nullopt);
}

void TButtonBar::updateInstallBtn(bool checked, std::optional<InstallFormat> format) {
    const QLabel* caption = checked ? fUninstallText : fInstallText;
    if (fRow && caption)
        fRow->BtnInstall->setText(fRow->installCaption(caption->text(), format));
}
