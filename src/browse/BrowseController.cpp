#include "browse/BrowseController.h"

#include "browse/AlsoInstalledNotice.h"
#include "browse/BrowseLog.h"
#include "browse/ButtonBar.h"
#include "browse/ButtonRow.h"
#include "browse/FamilyListModel.h"
#include "browse/FamilySearch.h"
#include "browse/FontDetails.h"
#include "browse/HiddenTexts.h"
#include "browse/InstallMessages.h"
#include "collection/FontObject.h"
#include "install/FamilyInstallJob.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

BrowseController::BrowseController(QWidget* window, FamilyListModel* families, ButtonRow* row,
                                   TButtonBar* bar, const QLabel* rightsText, ChangeWays& ways)
    : QObject(window), fWindow(window), fFamilies(families), fRow(row), fBar(bar), fRightsText(rightsText),
      fWays(ways) {
    setObjectName(QStringLiteral("BrowseController"));
    if (fFamilies)
        connect(&fFamilies->search(), &FamilySearch::onThisComputerReady, this,
                &BrowseController::updateAlsoInstalled);
}

BrowseController::~BrowseController() {
    // A helper still running is ended with its job, which then reports nothing.
    delete fJob;
}

TFontObject* BrowseController::currentFamily() const {
    return fFamilies ? fFamilies->family(fCurrent) : nullptr;
}

void BrowseController::setCurrentRow(int row) {
    const TFontObject* font = fFamilies ? fFamilies->family(row) : nullptr;
    fCurrent = font ? row : -1;
    // Asked of the system anew: the caption follows what another program may have changed.
    if (font && fBar)
        fBar->updateInstallBtn(font->checkInstalled());
    updateAlsoInstalled();
}

void BrowseController::setAlsoInstalledLine(QLabel* line) {
    fAlsoInstalled = line;
    if (line)
        line->setTextFormat(Qt::PlainText);
    updateAlsoInstalled();
}

void BrowseController::updateAlsoInstalled() {
    if (!fAlsoInstalled)
        return;
    const QString notice = fFamilies && fCurrent >= 0
                               ? alsoInstalledNotice(fFamilies->search().alsoInstalled(fCurrent))
                               : QString();
    fAlsoInstalled->setText(notice);
    fAlsoInstalled->setVisible(!notice.isEmpty());
}

bool BrowseController::installAnyway(int row) const {
    const QList<FontOnThisComputer> elsewhere = fFamilies->search().alsoInstalled(row);
    if (elsewhere.isEmpty() || fFamilies->isInstalled(row))
        return true;
    QMessageBox box(QMessageBox::Question, fWindow ? fWindow->windowTitle() : QString(),
                    alsoInstalledNotice(elsewhere) + u'\n' + tr("Install it from the collection anyway?"),
                    QMessageBox::NoButton, fWindow);
    box.setTextFormat(Qt::PlainText);
    QPushButton* install = box.addButton(tr("Install anyway"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == install;
}

void BrowseController::showMessage(const QString& text) const {
    QMessageBox box(QMessageBox::Warning, fWindow ? fWindow->windowTitle() : QString(), text, QMessageBox::Ok,
                    fWindow);
    // Family names and paths come from the collection: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void BrowseController::showRightsMessage() const {
    QString text;
    if (fRightsText) {
        text = fRightsText->text();
    } else {
        qCWarning(lcBrowse) << "install toggle:" << fWindow.data()
                            << "has no TxtNeedAdmin; its layout text is shown";
        text = needAdminLayoutText();
    }
    showMessage(text);
}

void BrowseController::toggleInstall(int row) {
    TFontObject* font = fFamilies ? fFamilies->family(row) : nullptr;
    if (fJob) {
        qCInfo(lcBrowse) << "install toggle of" << (font ? font->fontName() : QString())
                         << "ignored: the last one has not ended";
        Q_EMIT toggleEnded(row, ToggleEnd::Ignored);
        return;
    }
    if (!font) {
        // The rights test comes first; without a family nothing else happens.
        const WayDecision way = fWays.decide(InstallPlace::MachineWide);
        if (!way.placesProblem.ok()) {
            qCWarning(lcBrowse) << "install toggle refused:" << way.placesProblem.text();
            showMessage(placesUnusableMessage(way.placesProblem.firstText()));
        } else if (way.way == ChangeWay::None) {
            showRightsMessage();
        }
        Q_EMIT toggleEnded(row, ToggleEnd::Ignored);
        return;
    }

    if (!installAnyway(row)) {
        qCInfo(lcBrowse) << "install of" << font->fontName() << "left: it is on this computer from elsewhere";
        Q_EMIT toggleEnded(row, ToggleEnd::Ignored);
        return;
    }

    const InstallFormat format = fRow ? fRow->chosenFormat() : InstallFormat::TrueType;
    auto* job = new FamilyInstallJob(*font, FamilyInstallJob::Action::Toggle, format,
                                     InstallPlace::MachineWide, fWays, this);
    fJob = job;
    connect(job, &FamilyInstallJob::result, this,
            [this, row](FamilyInstallJob* ended) { toggleDone(row, *ended); });
    job->start();
    // Still running: through the helper, which answers later.
    if (fJob && fRow)
        fRow->BtnInstall->setEnabled(false);
}

void BrowseController::toggleDone(int row, FamilyInstallJob& job) {
    fJob = nullptr; // the next toggle may start
    // Taken before any message box: its event loop may be the one that deletes the job.
    const FamilyInstallJob::Error error = job.error();
    const QString why = job.errorText();
    const QString family = job.family().fontName();
    const ToggledTo toggled =
        job.action() == FamilyInstallJob::Action::Uninstall ? ToggledTo::Uninstalled : ToggledTo::Installed;
    const bool installed = job.installedAfter();
    job.deleteLater();
    if (fRow)
        fRow->BtnInstall->setEnabled(true);

    switch (error) {
    case FamilyInstallJob::Error::PlacesUnusable:
        qCWarning(lcBrowse) << "install toggle refused:" << why;
        showMessage(placesUnusableMessage(why));
        Q_EMIT toggleEnded(row, ToggleEnd::Refused);
        return;
    case FamilyInstallJob::Error::NoRights:
    case FamilyInstallJob::Error::Refused:
        qCInfo(lcBrowse) << "install toggle of" << family << "refused:" << why;
        showRightsMessage();
        Q_EMIT toggleEnded(row, ToggleEnd::Refused);
        return;
    case FamilyInstallJob::Error::Incomplete:
    case FamilyInstallJob::Error::HelperFailed:
        qCWarning(lcBrowse) << "install toggle of" << family << "failed:" << why;
        showMessage(incompleteMessage(family, toggled, why));
        break;
    case FamilyInstallJob::Error::None:
        break;
    }
    // The mark fades in after an install and vanishes after an uninstall; the caption names the
    // next action, for the current family: not the toggled one when the user moved on meanwhile.
    fFamilies->setInstalled(row, installed);
    if (row == fCurrent && fBar)
        fBar->updateInstallBtn(installed);
    Q_EMIT toggleEnded(row, ToggleEnd::Ran);
}

void BrowseController::showDetails(int row) {
    const TFontObject* font = fFamilies ? fFamilies->family(row) : nullptr;
    if (!font)
        return;
    if (!FrmFontDetails) {
        qCWarning(lcBrowse) << "no details dialog to show";
        return;
    }
    FrmFontDetails->setAlsoInstalled(alsoInstalledNotice(fFamilies->search().alsoInstalled(row)));
    FrmFontDetails->ShowFontDetails(fWindow, *font);
}
