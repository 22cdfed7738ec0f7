#include "fontservice/LocalFontStore.h"

#include "fontservice/FontCacheRefresh.h"
#include "fontservice/FontPaths.h"
#include "fontservice/FontPlaces.h"
#include "fontservice/LocalFontTransaction.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool mayWrite(const QByteArray& path, int mode) {
    return ::faccessat(AT_FDCWD, path.constData(), mode, AT_EACCESS) == 0;
}

// The path itself when it exists, else whether its nearest existing ancestor lets us create it.
bool mayWriteOrCreate(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    while (true) {
        const QByteArray encoded = QFile::encodeName(current);
        if (::access(encoded.constData(), F_OK) == 0) {
            const QFileInfo info(current);
            if (current == QFileInfo(path).absoluteFilePath())
                return mayWrite(encoded, info.isDir() ? (W_OK | X_OK) : W_OK);
            return info.isDir() && mayWrite(encoded, W_OK | X_OK);
        }
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            return false;
        current = parent;
    }
}

QString folderOf(const QString& filePath) {
    return QFileInfo(filePath).absolutePath();
}

} // namespace

LocalFontStore::LocalFontStore()
    : LocalFontStore([] {
          return FontPlacePaths{fontsFolderPath(), fontRegistryPath()};
      }) {}

LocalFontStore::LocalFontStore(std::function<FontPlacePaths()> paths) : fPaths(std::move(paths)) {}

FontResult LocalFontStore::placesProblem() const {
    const FontPlacePaths places = fPaths();
    return checkFontPlaces(places.fontsFolder, places.registry);
}

bool LocalFontStore::hasRights() const {
    const FontPlacePaths places = fPaths();
    // The registry is replaced by rename, so its folder must be writable too, and the lock file
    // beside it must be creatable or writable.
    return mayWriteOrCreate(places.fontsFolder) && mayWriteOrCreate(folderOf(places.registry)) &&
           mayWriteOrCreate(places.registry) && mayWriteOrCreate(fontRegistryLockPath(places.registry));
}

std::unique_ptr<FontTransaction> LocalFontStore::begin() {
    const FontPlacePaths places = fPaths();
    return std::make_unique<LocalFontTransaction>(places.fontsFolder, places.registry);
}

FontResult LocalFontStore::refreshFontCache() {
    const FontPlacePaths places = fPaths();
    return refreshFontCacheOf(places.fontsFolder, fontCacheRefreshLockPath(places.registry));
}
