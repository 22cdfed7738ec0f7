#include "ui/InstallAction.h"

#include "font/FontObject.h"
#include "ui/FindControl.h"
#include "ui/UiLog.h"

#include <QMessageBox>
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

} // namespace

std::optional<bool> toggleWithMessages(QWidget* window, TFontObject& font, InstallFormat format) {
    // Asked first: without usable places the rights test would give a misleading answer.
    const FontResult places = fontPlacesProblem();
    if (!places.ok()) {
        qCWarning(lcUi) << "install toggle refused:" << places.text();
        showMessage(window, QMessageBox::Warning,
                    QStringLiteral("Schriften können hier nicht (de)installiert werden.\n") +
                        QStringLiteral("Fonts cannot be installed or uninstalled here: ") +
                        places.firstText());
        return std::nullopt;
    }
    if (!isAdmin()) {
        const QObject* label = findControl(window, u"TxtNeedAdmin");
        QString text = controlText(label);
        if (!label) {
            qCWarning(lcUi) << "install toggle:" << window << "has no TxtNeedAdmin; its layout text is shown";
            text = defaultRightsText();
        }
        showMessage(window, QMessageBox::Warning, text);
        return std::nullopt;
    }

    const bool wasInstalled = font.checkInstalled();
    const ToggleOutcome outcome = toggleInstall(font, format);
    if (!outcome.result.ok()) {
        qCWarning(lcUi) << "install toggle of" << font.fontName() << "failed:" << outcome.result.text();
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
