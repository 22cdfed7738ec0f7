#include "browse/InstalledStateText.h"

#include <QCoreApplication>

QString installedStateText(bool installed) {
    return installed ? QCoreApplication::translate("InstalledState", "installed")
                     : QCoreApplication::translate("InstalledState", "not installed");
}
