#include "fontservice/LocalFontTransaction.h"

#include "fontservice/FontPaths.h"
#include "fontservice/FontPlaces.h"
#include "fontservice/FontServiceLog.h"
#include "fontservice/FontSource.h"
#include "fontservice/SafeNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Room kept for the registry's growth by one transaction: a few hundred new lines.
constexpr off_t kRegistryReserve = 64 * 1024;

bool isOutOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool dataSync(int fd) {
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool fileSystemSync(int fd) {
    while (::syncfs(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool sameFileSystem(int a, int b) {
    struct stat sa {};
    struct stat sb {};
    return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev;
}

} // namespace

LocalFontTransaction::LocalFontTransaction(const QString& fontsFolder, const QString& registryPath)
    : fFontsFolder(fontsFolder), fRegistryPath(registryPath),
      fRegistryName(QFileInfo(registryPath).fileName()) {
    fStart = start();
    if (!fStart.ok())
        qCWarning(lcFonts).noquote() << fStart.text();
}

LocalFontTransaction::~LocalFontTransaction() {
    // Whatever did not go into place goes.
    for (const Copy& copy : fCopies) {
        if (!copy.temporary.isEmpty())
            fFonts.remove(copy.temporary);
    }
    if (fRegistryTempFd >= 0)
        ::close(fRegistryTempFd);
    if (!fRegistryTemp.isEmpty())
        fRegistryDir.remove(fRegistryTemp);
    if (fLockFd >= 0)
        ::close(fLockFd); // releases the lock
}

FontResult LocalFontTransaction::start() {
    if (fRegistryName.isEmpty())
        return {FontError::FolderUnavailable, QStringLiteral("no font registry path")};
    FontResult places = checkFontPlaces(fFontsFolder, fRegistryPath);
    if (!places.ok())
        return places;
    const QString registryFolder = QFileInfo(fRegistryPath).absolutePath();
    if (!ensureDirectory(registryFolder))
        return {FontError::FolderUnavailable,
                QStringLiteral("cannot create the registry folder %1").arg(registryFolder)};
    fRegistryDir = Directory::open(registryFolder);
    if (!fRegistryDir.isOpen())
        return {FontError::FolderUnavailable, QStringLiteral("cannot open the registry folder %1: %2")
                                                  .arg(registryFolder, errnoText(fRegistryDir.error()))};
    FontResult result = takeLock();
    if (!result.ok())
        return result;

    // Under the lock no other run can own a temporary: what is there was left by a killed one.
    fRegistryDir.removeTemporaries(registryTemporaryPrefix(fRegistryName));
    result = openFontsFolder(false);
    if (!result.ok())
        return result;

    result = readRegistry();
    if (!result.ok())
        return result;

    // The registry's new copy is made now, with room for it, so that a registry that cannot be
    // written (no rights, a full disk) is known before any font file is copied.
    fRegistryTempFd = fRegistryDir.createTemporary(registryTemporaryPrefix(fRegistryName), fRegistryTemp);
    if (fRegistryTempFd < 0)
        return {FontError::RegistryWriteFailed,
                QStringLiteral("cannot write the font registry %1: %2").arg(fRegistryPath, errnoText(errno))};
    const off_t reserve = fRegistrySize + kRegistryReserve;
    if (::fallocate(fRegistryTempFd, 0, 0, reserve) != 0 && isOutOfSpace(errno))
        return {FontError::RegistryWriteFailed,
                QStringLiteral("cannot write the font registry %1: %2").arg(fRegistryPath, errnoText(errno))};
    return {};
}

FontResult LocalFontTransaction::takeLock() {
    const QString lockName = QFileInfo(fontRegistryLockPath(fRegistryPath)).fileName();
    const QByteArray encoded = QFile::encodeName(lockName);
    // Never through a link (it could make us create a file anywhere), never a FIFO's wait.
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    fLockFd = ::openat(fRegistryDir.fd(), encoded.constData(), kFlags | O_CREAT | O_EXCL, 0644);
    if (fLockFd >= 0)
        ::fchmod(fLockFd, 0644);
    else if (errno == EEXIST)
        fLockFd = ::openat(fRegistryDir.fd(), encoded.constData(), kFlags);
    const QString lockPath = fontRegistryLockPath(fRegistryPath);
    if (fLockFd < 0) {
        if (errno == ELOOP)
            return {FontError::WrongKind,
                    QStringLiteral("the font registry's lock %1 is a symbolic link").arg(lockPath)};
        return {FontError::LockFailed,
                QStringLiteral("cannot lock the font registry %1: %2").arg(fRegistryPath, errnoText(errno))};
    }
    struct stat st {};
    if (::fstat(fLockFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fLockFd);
        fLockFd = -1;
        return {FontError::WrongKind,
                QStringLiteral("the font registry's lock %1 is not a regular file").arg(lockPath)};
    }
    while (::flock(fLockFd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int saved = errno;
            ::close(fLockFd);
            fLockFd = -1;
            return {
                FontError::LockFailed,
                QStringLiteral("cannot lock the font registry %1: %2").arg(fRegistryPath, errnoText(saved))};
        }
    }
    return {};
}

FontResult LocalFontTransaction::readRegistry() {
    const int fd = ::openat(fRegistryDir.fd(), QFile::encodeName(fRegistryName).constData(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fRegistry = RegistryFile::empty();
        return {};
    }
    const FontResult unreadable(
        FontError::RegistryUnreadable,
        QStringLiteral("the font registry %1 cannot be read; it is left as it is").arg(fRegistryPath));
    if (fd < 0)
        return unreadable;
    struct stat st {};
    QByteArray bytes;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readAllFrom(fd, bytes);
    ::close(fd);
    if (!ok)
        return unreadable;
    fRegistry = RegistryFile::parse(bytes);
    fRegistrySize = bytes.size();
    return {};
}

FontResult LocalFontTransaction::openFontsFolder(bool create) {
    if (fFonts.isOpen() || fFontsFolder.isEmpty())
        return {};
    if (create && !ensureDirectory(fFontsFolder))
        return {FontError::FolderUnavailable,
                QStringLiteral("cannot create the Fonts folder %1").arg(fFontsFolder)};
    fFonts = Directory::open(fFontsFolder);
    if (!fFonts.isOpen()) {
        if (fFonts.error() == ENOENT && !create)
            return {}; // made when the first file is copied
        return {FontError::FolderUnavailable, QStringLiteral("cannot open the Fonts folder %1: %2")
                                                  .arg(fFontsFolder, errnoText(fFonts.error()))};
    }
    fFonts.removeTemporaries(fontTemporaryPrefix());
    return {};
}

FontResult LocalFontTransaction::copyFontFile(const QString& collectionDir, const QString& sourcePath,
                                              const QString& fileName) {
    return copyFontFileFrom([&] { return FontSource::open(collectionDir, sourcePath); }, sourcePath,
                            fileName);
}

FontResult LocalFontTransaction::copyFontFileFrom(const std::function<FontSource()>& openSource,
                                                  const QString& sourcePath, const QString& fileName) {
    if (!fStart.ok())
        return fStart;
    if (fCommitted || fFontsFolder.isEmpty())
        return {FontError::CopyFailed, QStringLiteral("no copy possible in this transaction")};
    if (!isSafeFontFileName(fileName))
        return {FontError::UnsafeName, QStringLiteral("refused font file name %1").arg(fileName)};
    FontResult result = openFontsFolder(true);
    if (!result.ok())
        return result;

    const FontSource source = openSource();
    if (!source.result().ok())
        return source.result();
    QString temporary;
    const int out = fFonts.createTemporary(fontTemporaryPrefix(), temporary);
    if (out < 0)
        return {FontError::CopyFailed, QStringLiteral("cannot create a file in the Fonts folder %1: %2")
                                           .arg(fFontsFolder, errnoText(errno))};
    bool ok = copyFileData(source.fd(), out, source.size());
    int error = errno;
    if (::close(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        fFonts.remove(temporary);
        const QString why =
            error == 0 ? QStringLiteral("the file changed while it was copied") : errnoText(error);
        return {FontError::CopyFailed,
                QStringLiteral("cannot copy %1 to %2: %3").arg(sourcePath, fFontsFolder, why)};
    }
    for (Copy& copy : fCopies) {
        if (copy.fileName == fileName) { // copied twice: the later copy wins
            fFonts.remove(copy.temporary);
            copy.temporary = temporary;
            return {};
        }
    }
    fCopies.push_back({temporary, fileName});
    return {};
}

FontResult LocalFontTransaction::changeRegistry(const RegistryChange& change) {
    if (!fStart.ok())
        return fStart;
    const QStringList names = change.valueNames();
    for (const QString& name : names) {
        if (!isSafeValueName(name))
            return {FontError::UnsafeName, QStringLiteral("refused registry value name %1").arg(name)};
    }
    fEdits.append(change);
    return {};
}

FontResult LocalFontTransaction::deleteFontFile(const QString& fileName) {
    if (!fStart.ok())
        return fStart;
    if (!isSafeFontFileName(fileName))
        return {FontError::UnsafeName, QStringLiteral("refused font file name %1").arg(fileName)};
    fDeletes.append(fileName);
    return {};
}

FontResult LocalFontTransaction::writeRegistryTemporary(const RegistryFile& file) {
    const QByteArray bytes = file.serialize();
    if (::lseek(fRegistryTempFd, 0, SEEK_SET) != 0 ||
        !writeFully(fRegistryTempFd, bytes.constData(), static_cast<size_t>(bytes.size())) ||
        ::ftruncate(fRegistryTempFd, bytes.size()) != 0)
        return {FontError::RegistryWriteFailed,
                QStringLiteral("cannot write the font registry %1: %2").arg(fRegistryPath, errnoText(errno))};
    return {};
}

FontResult LocalFontTransaction::commit() {
    if (!fStart.ok())
        return fStart;
    if (fCommitted)
        return {};
    fCommitted = true;

    RegistryFile next = fRegistry;
    const bool registryChanged = fEdits.applyTo(next);
    if (registryChanged) {
        const FontResult written = writeRegistryTemporary(next);
        if (!written.ok())
            return written; // nothing renamed: the copies go with the transaction
    }

    // Every file's data on the disk before any of them is renamed into place; one flush of the
    // file system for all copies instead of one per file.
    const auto flushFailed = [this](const QString& what) {
        return FontResult(FontError::FlushFailed,
                          QStringLiteral("cannot flush %1 to disk: %2").arg(what, errnoText(errno)));
    };
    if (!fCopies.empty() && !fileSystemSync(fFonts.fd()))
        return flushFailed(fFontsFolder);
    if (registryChanged && (fCopies.empty() || !sameFileSystem(fFonts.fd(), fRegistryTempFd)) &&
        !dataSync(fRegistryTempFd))
        return flushFailed(fRegistryPath);

    FontResult result;
    QStringList notArrived;
    for (Copy& copy : fCopies) {
        if (fFonts.rename(copy.temporary, copy.fileName)) {
            copy.temporary.clear();
            continue;
        }
        result.merge({FontError::CopyFailed, QStringLiteral("cannot put %1 in place: %2")
                                                 .arg(fFontsFolder + copy.fileName, errnoText(errno))});
        notArrived.append(copy.fileName);
    }
    if (notArrived.size() < static_cast<qsizetype>(fCopies.size()) && !fFonts.sync()) {
        // The files may not survive a power cut: the registry must not name them.
        result.merge(flushFailed(fFontsFolder));
        return result;
    }

    if (registryChanged) {
        if (!notArrived.isEmpty()) {
            next = fRegistry;
            fEdits.withoutValuesFor(notArrived).applyTo(next);
            FontResult written = writeRegistryTemporary(next);
            if (written.ok() && !dataSync(fRegistryTempFd))
                written = flushFailed(fRegistryPath);
            if (!written.ok()) {
                result.merge(written);
                return result;
            }
        }
        if (!fRegistryDir.rename(fRegistryTemp, fRegistryName)) {
            result.merge({FontError::RegistryWriteFailed,
                          QStringLiteral("cannot put the font registry %1 in place: %2")
                              .arg(fRegistryPath, errnoText(errno))});
            return result;
        }
        fRegistryTemp.clear();
        if (!fRegistryDir.sync())
            result.merge(flushFailed(QFileInfo(fRegistryPath).absolutePath()));
        qCDebug(lcFonts) << "registry changed:" << fEdits.valueNames();
    }

    // Deleted only once the registry no longer names them.
    if (!fDeletes.isEmpty() && fFonts.isOpen()) {
        bool removedAny = false;
        for (const QString& name : std::as_const(fDeletes)) {
            if (fFonts.remove(name)) {
                removedAny = true;
                continue;
            }
            result.merge({FontError::DeleteFailed,
                          QStringLiteral("cannot delete %1: %2").arg(fFontsFolder + name, errnoText(errno))});
        }
        if (removedAny && !fFonts.sync())
            result.merge(flushFailed(fFontsFolder));
    }
    return result;
}
