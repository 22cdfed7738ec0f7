#include "browse/BrowseController.h"

#include "browse/AlsoInstalledNotice.h"
#include "browse/BrowseLog.h"
#include "browse/ButtonBar.h"
#include "browse/ButtonRow.h"
#include "browse/FamilyListModel.h"
#include "browse/FamilySearch.h"
#include "browse/FontDetails.h"
#include "collection/FontObject.h"
#include "install/FamilyOperation.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

using Error = FamilyInstallJob::Error;
using Action = FamilyInstallJob::Action;

NoRightsBecause becauseOf(Error error) {
    return error == Error::Refused ? NoRightsBecause::Refused : NoRightsBecause::NoWay;
}

// Every failure's text, one per line, for the message's details.
QString failureDetails(const FamilyInstallJob& job) {
    QStringList lines;
    for (const FileOutcome& file : job.files()) {
        if (!file.result.ok())
            lines += file.result.text();
    }
    if (lines.isEmpty() && !job.errorText().isEmpty())
        lines += job.errorText();
    return lines.join(u'\n');
}

} // namespace

BrowseController::BrowseController(QWidget* window, FamilyListModel* families, ButtonRow* row,
                                   TButtonBar* bar, ChangeWays& ways)
    : QObject(window), fWindow(window), fFamilies(families), fRow(row), fBar(bar), fWays(ways) {
    setObjectName(QStringLiteral("BrowseController"));
    // The caption names the format to be installed when it is not the one chosen.
    if (row)
        connect(row, &ButtonRow::formatChosen, this, [this] { setCurrentRow(fCurrent); });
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
    if (font)
        updateCaption(*font, font->checkInstalled());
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

void BrowseController::updateCaption(const TFontObject& font, bool installed) {
    if (!fBar || !fRow)
        return;
    std::optional<InstallFormat> other;
    // A format only ever differs from the choice where the choice is offered.
    if (fRow->formatChoice() == FormatChoice::Offered) {
        const InstallFormat chosen = fRow->chosenFormat();
        std::optional<InstallFormat> format =
            installed ? installedFormatIn(font, InstallPlace::MachineWide) : formatToInstall(font, chosen);
        if (installed && !format)
            format = installedFormatIn(font, InstallPlace::PerUser);
        if (format && *format != chosen)
            other = format;
    }
    fBar->updateInstallBtn(installed, other);
}

void BrowseController::showMessage(const QString& text, const QString& details) const {
    QMessageBox box(QMessageBox::Warning, fWindow ? fWindow->windowTitle() : QString(), text, QMessageBox::Ok,
                    fWindow);
    // Family names and paths come from the collection: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
}

bool BrowseController::offerJustForMe(const QString& family, NoRightsBecause why) const {
    QMessageBox box(QMessageBox::Warning, fWindow ? fWindow->windowTitle() : QString(),
                    justForMeMessage(family, why), QMessageBox::NoButton, fWindow);
    box.setTextFormat(Qt::PlainText);
    QPushButton* justForMe = box.addButton(justForMeButtonText(), QMessageBox::AcceptRole);
    justForMe->setObjectName(QStringLiteral("BtnJustForMe"));
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(justForMe);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == justForMe;
}

void BrowseController::toggleInstall(int row) {
    TFontObject* font = fFamilies ? fFamilies->family(row) : nullptr;
    if (fToggle) {
        qCInfo(lcBrowse) << "install toggle of" << (font ? font->fontName() : QString())
                         << "ignored: the last one has not ended";
        Q_EMIT toggleEnded(row, ToggleEnd::Ignored);
        return;
    }
    if (!font) {
        // The rights test comes first; without a family nothing else happens. Fonts can be
        // installed when either place can be changed.
        const WayDecision way = fWays.decide(InstallPlace::MachineWide);
        if (!way.placesProblem.ok()) {
            qCWarning(lcBrowse) << "install toggle refused:" << way.placesProblem.text();
            showMessage(placesUnusableMessage(way.placesProblem.firstText()));
        } else if (way.way == ChangeWay::None && fWays.decide(InstallPlace::PerUser).way == ChangeWay::None) {
            showMessage(cannotInstallMessage(QString()));
        }
        Q_EMIT toggleEnded(row, ToggleEnd::Ignored);
        return;
    }

    Toggle toggle;
    toggle.row = row;
    toggle.font = font;
    toggle.format = fRow ? fRow->chosenFormat() : InstallFormat::TrueType;
    const bool forAll = isInstalledIn(*font, InstallPlace::MachineWide);
    const bool forYou = isInstalledIn(*font, InstallPlace::PerUser);
    if (forAll || forYou) {
        // Removed from where it is: the user's own copy first, which needs nobody's password.
        toggle.action = Action::Uninstall;
        if (forYou)
            toggle.places.append(InstallPlace::PerUser);
        if (forAll)
            toggle.places.append(InstallPlace::MachineWide);
    } else {
        if (!installAnyway(row)) {
            qCInfo(lcBrowse) << "install of" << font->fontName()
                             << "left: it is on this computer from elsewhere";
            Q_EMIT toggleEnded(row, ToggleEnd::Ignored);
            return;
        }
        toggle.action = Action::Install;
        toggle.places.append(InstallPlace::MachineWide);
        // Nothing to ask a password for.
        if (!formatToInstall(*font, toggle.format)) {
            qCInfo(lcBrowse) << "install toggle of" << font->fontName() << ": no font files";
            showMessage(nothingToInstallMessage(font->fontName()));
            fToggle = toggle;
            endToggle(ToggleEnd::Refused);
            return;
        }
    }
    fToggle = toggle;
    startStep();
}

void BrowseController::startStep() {
    Toggle& toggle = *fToggle;
    const InstallPlace place = toggle.places.takeFirst();
    auto* job = new FamilyInstallJob(*toggle.font, toggle.action, toggle.format, place, fWays, this);
    fJob = job;
    connect(job, &FamilyInstallJob::result, this, [this](FamilyInstallJob* ended) { stepDone(*ended); });
    job->start();
    // Still running: through the helper, which answers later.
    if (fJob && fRow)
        fRow->BtnInstall->setEnabled(false);
}

void BrowseController::stepDone(FamilyInstallJob& job) {
    fJob = nullptr;
    // Taken before any message box: its event loop may be the one that deletes the job.
    const Error error = job.error();
    const InstallPlace place = job.place();
    const QString family = job.family().fontName();
    job.deleteLater();
    if (fRow)
        fRow->BtnInstall->setEnabled(true);
    Toggle& toggle = *fToggle;
    if (error != Error::PlacesUnusable && error != Error::NoRights && error != Error::Refused &&
        error != Error::NothingToInstall)
        toggle.changed = true;

    switch (error) {
    case Error::None:
        if (place == InstallPlace::PerUser && toggle.action == Action::Uninstall)
            toggle.removedForYou = true;
        break;
    case Error::PlacesUnusable:
        qCWarning(lcBrowse) << "install toggle refused:" << job.errorText();
        showMessage(placesUnusableMessage(job.errorText()));
        break;
    case Error::NoRights:
    case Error::Refused:
        qCInfo(lcBrowse) << "install toggle of" << family << "refused:" << job.errorText();
        if (toggle.action == Action::Uninstall) {
            showMessage(cannotUninstallMessage(family, becauseOf(error), toggle.removedForYou));
        } else if (fWays.decide(InstallPlace::PerUser).way != ChangeWay::Direct) {
            showMessage(cannotInstallMessage(family));
        } else if (offerJustForMe(family, becauseOf(error))) {
            qCInfo(lcBrowse) << "install toggle of" << family << ": just for the user";
            toggle.places = {InstallPlace::PerUser};
        }
        break;
    case Error::NothingToInstall:
        showMessage(nothingToInstallMessage(family));
        break;
    case Error::Incomplete:
    case Error::HelperFailed:
        qCWarning(lcBrowse) << "install toggle of" << family << "failed:" << job.errorText();
        reportFailure(job, place);
        break;
    }
    if (!toggle.places.isEmpty()) {
        startStep();
        return;
    }
    endToggle(toggle.changed ? ToggleEnd::Ran : ToggleEnd::Refused);
}

void BrowseController::reportFailure(const FamilyInstallJob& job, InstallPlace place) const {
    const QString family = job.family().fontName();
    const ToggledTo toggled =
        job.action() == Action::Uninstall ? ToggledTo::Uninstalled : ToggledTo::Installed;
    int done = 0;
    int failed = 0;
    bool familyFailed = false; // the family as a whole (its lock, the commit, the refresh)
    for (const FileOutcome& file : job.files()) {
        if (file.file.isEmpty())
            familyFailed = familyFailed || !file.result.ok();
        else if (file.result.ok())
            ++done;
        else
            ++failed;
    }
    // Whether the place holds the family now, read from its registry anew: after a failed commit
    // nothing of the files' steps took effect, whatever their own outcomes.
    const bool there = isInstalledIn(job.family(), place);
    const bool arrived = toggled == ToggledTo::Installed ? there : !there;
    QString text;
    if (failed > 0 && done > 0 && (!familyFailed || (toggled == ToggledTo::Installed && there)))
        text = notCompletelyMessage(family, toggled, failed);
    else if (failed == 0 && arrived)
        text = notRefreshedMessage(family, toggled);
    else
        text = notAtAllMessage(family, toggled);
    showMessage(text, failureDetails(job));
}

void BrowseController::endToggle(ToggleEnd end) {
    const Toggle toggle = *fToggle;
    fToggle.reset(); // the next toggle may start
    // The mark fades in after an install and vanishes after an uninstall; the caption names the
    // next action, for the current family: not the toggled one when the user moved on meanwhile.
    // A toggle that changed nothing leaves the caption alone (the window refreshes the mark).
    if (end == ToggleEnd::Ran) {
        const bool installed = toggle.font->checkInstalled();
        fFamilies->setInstalled(toggle.row, installed);
        if (toggle.row == fCurrent)
            updateCaption(*toggle.font, installed);
    }
    Q_EMIT toggleEnded(toggle.row, end);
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
    FrmFontDetails->ShowFontDetails(fWindow, *font, fRow ? fRow->chosenFormat() : InstallFormat::TrueType);
}
