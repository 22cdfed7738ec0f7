#include "browse/InstallMessages.h"

#include <QCoreApplication>

QString placesUnusableMessage(const QString& problem) {
    return QCoreApplication::translate("InstallMessages", "Fonts cannot be installed or uninstalled here: %1")
        .arg(problem);
}

QString incompleteMessage(const QString& family, ToggledTo what, const QString& firstFailure) {
    const QString german =
        what == ToggledTo::Uninstalled
            ? QStringLiteral("Die Schriftfamilie %1 wurde nicht vollständig deinstalliert.")
            : QStringLiteral("Die Schriftfamilie %1 wurde nicht vollständig installiert.");
    const QString english = what == ToggledTo::Uninstalled
                                ? QStringLiteral("The font family %1 was not completely uninstalled: %2")
                                : QStringLiteral("The font family %1 was not completely installed: %2");
    return german.arg(family) + u'\n' + english.arg(family, firstFailure);
}
