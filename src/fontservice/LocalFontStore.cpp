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

FontResult LocalFontStore::placesProblem() const {
    return checkFontPlaces(fontsFolderPath(), fontRegistryPath());
}

bool LocalFontStore::hasRights() const {
    const QString registry = fontRegistryPath();
    // The registry is replaced by rename, so its folder must be writable too, and the lock file
    // beside it must be creatable or writable.
    return mayWriteOrCreate(fontsFolderPath()) && mayWriteOrCreate(folderOf(registry)) &&
           mayWriteOrCreate(registry) && mayWriteOrCreate(fontRegistryLockPath(registry));
}

std::unique_ptr<FontTransaction> LocalFontStore::begin() {
    return std::make_unique<LocalFontTransaction>(fontsFolderPath(), fontRegistryPath());
}

FontResult LocalFontStore::refreshFontCache() {
    return refreshFontCacheOf(fontsFolderPath(), fontCacheRefreshLockPath(fontRegistryPath()));
}
