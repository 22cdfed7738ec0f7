#include "browse/InstallAction.h"

#include "browse/BrowseLog.h"
#include "browse/FindControl.h"
#include "collection/FontObject.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace {

// The text of the layout's TxtNeedAdmin, for a window that lacks the label.
QString defaultRightsText() {
    return QStringLiteral(
        "Um Schriften zu (de)installieren müssen Sie dieses Programm als Administrator ausführen!");
}

void showMessage(QWidget* window, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, window ? window->windowTitle() : QString(), text, QMessageBox::Ok, window);
    // Family names and paths come from the collection: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void showRightsMessage(QWidget* window) {
    const QObject* label = findControl(window, u"TxtNeedAdmin");
    QString text = controlText(label);
    if (!label) {
        qCWarning(lcBrowse) << "install toggle:" << window << "has no TxtNeedAdmin; its layout text is shown";
        text = defaultRightsText();
    }
    showMessage(window, QMessageBox::Warning, text);
}

// Tells what the toggle came to: the rights message when polkit refused, the family and its first
// failure when it failed. The fresh installed state, or std::nullopt when nothing was changed.
std::optional<bool> reportOutcome(QWidget* window, const TFontObject& font, bool wasInstalled,
                                  const ToggleOutcome& outcome) {
    if (outcome.refused) {
        qCInfo(lcBrowse) << "install toggle of" << font.fontName() << "refused by polkit";
        showRightsMessage(window);
        return std::nullopt;
    }
    if (!outcome.result.ok()) {
        qCWarning(lcBrowse) << "install toggle of" << font.fontName() << "failed:" << outcome.result.text();
        const QString german =
            wasInstalled ? QStringLiteral("Die Schriftfamilie %1 wurde nicht vollständig deinstalliert.")
                         : QStringLiteral("Die Schriftfamilie %1 wurde nicht vollständig installiert.");
        const QString english = wasInstalled
                                    ? QStringLiteral("The font family %1 was not completely uninstalled: %2")
                                    : QStringLiteral("The font family %1 was not completely installed: %2");
        showMessage(window, QMessageBox::Warning,
                    german.arg(font.fontName()) + u'\n' +
                        english.arg(font.fontName(), outcome.result.firstText()));
    }
    return outcome.installed;
}

// The name of the window's running helper, which marks a toggle that has not ended yet.
constexpr char kHelperName[] = "LettrinoFontsHelper";

} // namespace

bool toggleRefusedWithMessage(QWidget* window) {
    // Asked first: without usable places the rights test would give a misleading answer.
    const FontResult places = fontPlacesProblem();
    if (!places.ok()) {
        qCWarning(lcBrowse) << "install toggle refused:" << places.text();
        showMessage(
            window, QMessageBox::Warning,
            QCoreApplication::translate("InstallAction", "Fonts cannot be installed or uninstalled here: %1")
                .arg(places.firstText()));
        return true;
    }
    if (changeWay() == ChangeWay::None) {
        showRightsMessage(window);
        return true;
    }
    return false;
}

void toggleWithMessages(QWidget* window, TFontObject& font, InstallFormat format, ToggleDone done) {
    if (window && window->findChild<QProcess*>(QLatin1String(kHelperName), Qt::FindDirectChildrenOnly)) {
        qCInfo(lcBrowse) << "install toggle of" << font.fontName() << "ignored: the last one has not ended";
        done(std::nullopt);
        return;
    }
    if (toggleRefusedWithMessage(window)) {
        done(std::nullopt);
        return;
    }
    const ChangeWay way = changeWay();

    const bool wasInstalled = font.checkInstalled();
    if (way == ChangeWay::Direct) {
        done(reportOutcome(window, font, wasInstalled, toggleInstall(font, format)));
        return;
    }

    // Through polkit: the window goes on while the helper (and the desktop's dialog) runs.
    QProcess* helper = toggleThroughPolkit(font, format).release();
    helper->setParent(window);
    helper->setObjectName(QLatin1String(kHelperName));
    const QPointer<QWidget> button = findControlAs<QWidget>(window, u"BtnInstall");
    if (button)
        button->setEnabled(false);
    const auto ended = [window, helper, button, &font, wasInstalled, done] {
        if (helper->objectName().isEmpty())
            return;                       // told already
        helper->setObjectName(QString()); // the next toggle may start
        const ToggleOutcome outcome = finishToggleThroughPolkit(font, *helper);
        helper->deleteLater();
        if (button)
            button->setEnabled(true);
        done(reportOutcome(window, font, wasInstalled, outcome));
    };
    // Queued: a window that goes while the helper runs ends it (QProcess's destructor waits for
    // it), and the call posted then is dropped with the window instead of reaching it half gone.
    QObject::connect(helper, &QProcess::finished, window, ended, Qt::QueuedConnection);
    // A helper that never started sends no finished().
    QObject::connect(
        helper, &QProcess::errorOccurred, window,
        [ended](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                ended();
        },
        Qt::QueuedConnection);
    helper->start();
}
