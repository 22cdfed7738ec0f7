#include "platform/fontservice/LocalFontStore.h"

#include "platform/fontservice/FileSystem.h"
#include "platform/fontservice/FontPaths.h"
#include "platform/fontservice/FontPlaces.h"
#include "platform/fontservice/FontRegistry.h"
#include "platform/fontservice/FontServiceLog.h"
#include "platform/fontservice/RegistryChange.h"
#include "platform/fontservice/SafeNames.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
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

FontResult LocalFontStore::copyFontFile(const QString& sourcePath, const QString& fileName) {
    if (!isSafeFontFileName(fileName))
        return {FontError::UnsafeName, QStringLiteral("refused font file name %1").arg(fileName)};
    const QString folder = fontsFolderPath();
    if (!ensureDirectory(folder))
        return {FontError::FolderUnavailable,
                QStringLiteral("cannot create the Fonts folder %1").arg(folder)};
    if (!QFileInfo::exists(sourcePath))
        return {FontError::SourceMissing, QStringLiteral("font file %1 not found").arg(sourcePath)};
    QString error;
    if (!copyFileAtomically(sourcePath, folder, fileName, &error))
        return {FontError::CopyFailed,
                QStringLiteral("cannot copy %1 to %2: %3").arg(sourcePath, folder, error)};
    return {};
}

FontResult LocalFontStore::deleteFontFile(const QString& fileName) {
    if (!isSafeFontFileName(fileName))
        return {FontError::UnsafeName, QStringLiteral("refused font file name %1").arg(fileName)};
    const QString path = fontsFolderPath() + fileName;
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return {
            FontError::DeleteFailed,
            QStringLiteral("cannot delete %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    return {};
}

FontResult LocalFontStore::changeRegistry(const RegistryChange& change) {
    const QStringList names = change.valueNames();
    for (const QString& name : names) {
        if (!isSafeValueName(name))
            return {FontError::UnsafeName, QStringLiteral("refused registry value name %1").arg(name)};
    }
    return FontRegistry::change(fontRegistryPath(), change);
}

FontResult LocalFontStore::flushToDisk() {
    // One flush per file system rather than one per written file: the files were renamed into
    // place whole, this makes them and the registry survive a power cut as well.
    const QString folder = fontsFolderPath();
    const QString registryFolder = folderOf(fontRegistryPath());
    struct stat folderStat {};
    struct stat registryStat {};
    const bool haveFolder = ::stat(QFile::encodeName(folder).constData(), &folderStat) == 0;
    const bool haveRegistry = ::stat(QFile::encodeName(registryFolder).constData(), &registryStat) == 0;
    FontResult result;
    QString error;
    if (haveFolder && !flushFileSystem(folder, &error))
        result.merge({FontError::FlushFailed, QStringLiteral("cannot flush %1: %2").arg(folder, error)});
    if (haveRegistry && (!haveFolder || registryStat.st_dev != folderStat.st_dev) &&
        !flushFileSystem(registryFolder, &error))
        result.merge(
            {FontError::FlushFailed, QStringLiteral("cannot flush %1: %2").arg(registryFolder, error)});
    return result;
}

void LocalFontStore::refreshFontCache() {
    // fc-cache reads FONTCONFIG_FILE from the environment it inherits; -f because a change within
    // the folder's timestamp granularity would otherwise look up to date.
    const QString folder = fontsFolderPath();
    if (!QProcess::startDetached(QStringLiteral("fc-cache"), {QStringLiteral("-f"), folder}))
        qCWarning(lcFonts) << "cannot start fc-cache for" << folder;
}
