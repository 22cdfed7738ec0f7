#include "browse/InstalledStateText.h"

#include <QCoreApplication>

QString installedStateText(bool installed) {
    return installed ? QCoreApplication::translate("InstalledState", "installed")
                     : QCoreApplication::translate("InstalledState", "not installed");
}

QString installedPlacesText(bool forAllUsers, bool forYou) {
    if (forAllUsers && forYou)
        return QCoreApplication::translate("InstalledState", "installed for all users and for you");
    if (forAllUsers)
        return QCoreApplication::translate("InstalledState", "installed for all users");
    if (forYou)
        return QCoreApplication::translate("InstalledState", "installed for you");
    return installedStateText(true);
}
