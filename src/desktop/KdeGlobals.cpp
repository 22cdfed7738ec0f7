#include "desktop/KdeGlobals.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace desktop {

QStringList kdeGlobalsFiles() {
    QStringList files;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QStringLiteral("/kdeglobals");
    return files;
}

std::optional<double> kdeAnimationDurationFactor(const QStringList& files) {
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile())
            continue;
        const QSettings settings(file, QSettings::IniFormat);
        const QVariant value = settings.value(QStringLiteral("KDE/AnimationDurationFactor"));
        if (!value.isValid())
            continue;
        bool ok = false;
        const double factor = value.toString().trimmed().toDouble(&ok);
        if (!ok || factor < 0)
            return std::nullopt;
        return factor;
    }
    return std::nullopt;
}

} // namespace desktop
