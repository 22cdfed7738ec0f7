#include "fontservice/FontPaths.h"

#include <QDir>

namespace {

QString absoluteFromEnvironment(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || QDir::isRelativePath(value))
        return fallback;
    return QDir::cleanPath(value);
}

// The base directory for the user's data files, as the XDG base directory rules (and fontconfig)
// have it.
QString userDataHome() {
    const QString value = qEnvironmentVariable("XDG_DATA_HOME");
    if (value.isEmpty() || QDir::isRelativePath(value))
        return QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(value);
}

} // namespace

QString fontsFolderPath() {
    QString folder =
        absoluteFromEnvironment("LETTRINO_FONTS_DIR", QStringLiteral("/usr/local/share/fonts/lettrino"));
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString fontRegistryPath() {
    return absoluteFromEnvironment("LETTRINO_FONT_REGISTRY", QStringLiteral("/var/lib/lettrino/fonts.reg"));
}

QString userFontsFolderPath() {
    return userDataHome() + QStringLiteral("/fonts/lettrino/");
}

QString userFontRegistryPath() {
    return userDataHome() + QStringLiteral("/lettrino/fonts.reg");
}

QString fontRegistryLockPath(const QString& registryPath) {
    return registryPath + QStringLiteral(".lock");
}

QString fontCacheRefreshLockPath(const QString& registryPath) {
    return registryPath + QStringLiteral(".refresh");
}
