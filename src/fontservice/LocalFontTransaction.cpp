#include "fontservice/LocalFontTransaction.h"

#include "fontservice/FileLocks.h"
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
// Beyond a file's own bytes, what its copy may cost the file system (rounding, metadata).
constexpr qint64 kCopyOverhead = 64 * 1024;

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

QString foldName(const QString& name) {
    return name.toCaseFolded();
}

} // namespace

LocalFontTransaction::LocalFontTransaction(const QString& fontsFolder, const QString& registryPath,
                                           const FontLimits& limits)
    : fFontsFolder(fontsFolder), fRegistryPath(registryPath),
      fRegistryName(QFileInfo(registryPath).fileName()), fLimits(limits) {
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
    finishKilledRun();

    // The registry's new copy is made now, with room for it, so that a registry that cannot be
    // written (no rights, a full disk) is known before any font file is copied.
    fRegistryTempFd = fRegistryDir.createTemporary(registryTemporaryPrefix(fRegistryName), fRegistryTemp);
    if (fRegistryTempFd < 0)
        return {FontError::RegistryWriteFailed,
                QStringLiteral("cannot write the font registry %1: %2").arg(fRegistryPath, errnoText(errno))};
    // The registry keeps its owner and mode: one that was made private stays private.
    if (fRegistryStat) {
        if (::geteuid() == 0)
            (void)::fchown(fRegistryTempFd, fRegistryStat->st_uid, fRegistryStat->st_gid);
        if (::fchmod(fRegistryTempFd, fRegistryStat->st_mode & 07777) != 0)
            return {
                FontError::RegistryWriteFailed,
                QStringLiteral("cannot write the font registry %1: %2").arg(fRegistryPath, errnoText(errno))};
    }
    const off_t reserve = fRegistrySize + kRegistryReserve;
    if (::fallocate(fRegistryTempFd, 0, 0, reserve) != 0 && isOutOfSpace(errno))
        return {FontError::RegistryWriteFailed,
                QStringLiteral("cannot write the font registry %1: %2").arg(fRegistryPath, errnoText(errno))};
    return {};
}

FontResult LocalFontTransaction::takeLock() {
    const QString lockPath = fontRegistryLockPath(fRegistryPath);
    const PrivateLockFile lock = openPrivateLockFile(fRegistryDir.fd(), QFileInfo(lockPath).fileName());
    switch (lock.outcome) {
    case LockFileOutcome::Opened:
        break;
    case LockFileOutcome::Link:
        return {FontError::WrongKind,
                QStringLiteral("the font registry's lock %1 is a symbolic link").arg(lockPath)};
    case LockFileOutcome::NotRegular:
        return {FontError::WrongKind,
                QStringLiteral("the font registry's lock %1 is not a regular file").arg(lockPath)};
    case LockFileOutcome::Failed:
        return {
            FontError::LockFailed,
            QStringLiteral("cannot lock the font registry %1: %2").arg(fRegistryPath, errnoText(lock.error))};
    }
    fLockFd = lock.fd;
    int error = 0;
    const bool locked = retryUntil(fLimits.lockWait, [&] {
        if (::flock(fLockFd, LOCK_EX | LOCK_NB) == 0)
            return true;
        error = errno == EWOULDBLOCK || errno == EINTR ? 0 : errno;
        return error != 0; // a real failure ends the wait at once
    });
    if (locked && error == 0)
        return {};
    ::close(fLockFd);
    fLockFd = -1;
    if (error != 0)
        return {FontError::LockFailed,
                QStringLiteral("cannot lock the font registry %1: %2").arg(fRegistryPath, errnoText(error))};
    return {FontError::LockFailed,
            QStringLiteral("the font registry's lock %1 has been held by another change for more than %2 s; "
                           "nothing was changed")
                .arg(lockPath)
                .arg(std::chrono::duration<double>(fLimits.lockWait).count())};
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
    fRegistryStat = st;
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

void LocalFontTransaction::finishKilledRun() {
    const QByteArray journal = QFile::encodeName(journalName(fRegistryName));
    const int fd = ::openat(fRegistryDir.fd(), journal.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    QByteArray bytes;
    // A list of at most one operation's files, each a safe name: anything larger is not ours.
    const qint64 largest = qint64(fLimits.maxFilesPerOperation) * (kMaxFontNameLength * 4 + 1);
    const bool ok =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= largest && readAllFrom(fd, bytes);
    ::close(fd);
    if (ok && fFonts.isOpen()) {
        QSet<QString> named;
        fRegistry.forEachValue([&](const QString&, const QString& data) { named.insert(data); });
        int removed = 0;
        for (const QByteArray& line : bytes.split('\n')) {
            const QString name = QString::fromUtf8(line);
            if (!isSafeFontFileName(name) || named.contains(name))
                continue;
            if (fFonts.remove(name))
                ++removed;
        }
        if (removed > 0) {
            fFonts.sync();
            qCDebug(lcFonts) << "removed" << removed << "font files a killed run left unregistered";
        }
    }
    ::unlinkat(fRegistryDir.fd(), journal.constData(), 0);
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
    if (!fRefusal.ok())
        return fRefusal;
    if (fCommitted || fFontsFolder.isEmpty())
        return {FontError::CopyFailed, QStringLiteral("no copy possible in this transaction")};
    if (!isSafeFontFileName(fileName))
        return {FontError::UnsafeName, QStringLiteral("refused font file name %1").arg(fileName)};
    if (!fCopyIndex.contains(fileName) && qsizetype(fCopies.size()) >= fLimits.maxFilesPerOperation) {
        fRefusal = {FontError::TooManyFiles,
                    QStringLiteral("more than %1 font files in one operation; nothing was changed")
                        .arg(fLimits.maxFilesPerOperation)};
        return fRefusal;
    }
    FontResult result = openFontsFolder(true);
    if (!result.ok())
        return result;

    const FontSource source = openSource();
    if (!source.result().ok())
        return source.result();
    if (source.size() > fLimits.maxFontFileBytes)
        return {FontError::TooLarge,
                QStringLiteral("font file %1 is larger than %2 MiB (%3 bytes); it is not copied")
                    .arg(sourcePath)
                    .arg(fLimits.maxFontFileBytes / (1024 * 1024))
                    .arg(source.size())};
    // A sparse file costs its owner a few blocks and its copy all of them.
    if (hasHoles(source.fd(), source.size()))
        return {
            FontError::TooLarge,
            QStringLiteral("font file %1 is a sparse file (it has holes); it is not copied").arg(sourcePath)};
    // The blocks kept for root stay free: a collection of any user cannot fill them through us.
    const std::optional<qint64> room = roomForUsers(fFonts.fd());
    if (room && *room < qint64(source.size()) + kCopyOverhead)
        return {FontError::CopyFailed, QStringLiteral("cannot copy %1 to %2: %3 (%4 bytes needed, %5 free)")
                                           .arg(sourcePath, fFontsFolder, errnoText(ENOSPC))
                                           .arg(qint64(source.size()))
                                           .arg(*room)};

    QString temporary;
    const int out = fFonts.createTemporary(fontTemporaryPrefix(), temporary);
    if (out < 0)
        return {FontError::CopyFailed, QStringLiteral("cannot create a file in the Fonts folder %1: %2")
                                           .arg(fFontsFolder, errnoText(errno))};
    bool ok = copyFileData(source.fd(), out, source.size());
    int error = errno;
    struct stat after {};
    if (ok && (::fstat(source.fd(), &after) != 0 || after.st_size != source.size())) {
        ok = false; // it grew meanwhile: what was copied is not the font
        error = 0;
    }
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
    if (const auto twice = fCopyIndex.constFind(fileName); twice != fCopyIndex.cend()) {
        Copy& copy = fCopies[*twice]; // copied twice: the later copy wins
        fFonts.remove(copy.temporary);
        copy.temporary = temporary;
        return {};
    }
    fCopyIndex.insert(fileName, fCopies.size());
    fCopies.push_back({temporary, fileName});
    return {};
}

FontResult LocalFontTransaction::changeRegistry(const RegistryChange& change) {
    if (!fStart.ok())
        return fStart;
    if (!fRefusal.ok())
        return fRefusal;
    const QStringList names = change.valueNames();
    for (const QString& name : names) {
        if (!isSafeValueName(name))
            return {FontError::UnsafeName, QStringLiteral("refused registry value name %1").arg(name)};
    }
    fEdits.append(change);
    return {};
}

LocalFontTransaction::Plan LocalFontTransaction::plan(const RegistryChange& edits) const {
    Plan plan{fRegistry, false, {}};
    plan.registryChanged = edits.applyTo(plan.next);
    if (!fFonts.isOpen())
        return plan;
    // The files that the edited values named before and no value names after.
    QSet<QString> namedAfter;
    plan.next.forEachValue([&](const QString&, const QString& data) { namedAfter.insert(data); });
    QSet<QString> deletes;
    for (const QString& name : edits.valueNames()) {
        for (const QString& data : fRegistry.dataOf(name)) {
            if (!namedAfter.contains(data) && !fCopyIndex.contains(data) && isSafeFontFileName(data) &&
                !deletes.contains(data)) {
                deletes.insert(data);
                plan.deletes.append(data);
            }
        }
    }
    return plan;
}

QSet<QString> LocalFontTransaction::refuseTakenFiles(const RegistryFile& next, FontResult& result) {
    if (fCopies.empty())
        return {};
    QSet<QString> setHere;
    for (const QString& name : fEdits.namesSet())
        setHere.insert(foldName(name));
    QHash<QString, QString> owners; // file -> the first value not set here that names it
    next.forEachValue([&](const QString& name, const QString& data) {
        if (!setHere.contains(foldName(name)) && !owners.contains(data))
            owners.insert(data, name);
    });
    QSet<QString> refused;
    for (Copy& copy : fCopies) {
        const auto owner = owners.constFind(copy.fileName);
        if (owner == owners.cend())
            continue;
        result.merge({FontError::FileTaken,
                      QStringLiteral("cannot install %1: the file belongs to the installed font \"%2\"")
                          .arg(fFontsFolder + copy.fileName, *owner)});
        fFonts.remove(copy.temporary);
        copy.temporary.clear();
        refused.insert(copy.fileName);
    }
    return refused;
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

FontResult LocalFontTransaction::writeJournal(const QStringList& fileNames, bool& written) {
    written = false;
    if (fileNames.isEmpty())
        return {};
    const auto failed = [this] {
        return FontResult(FontError::RegistryWriteFailed, QStringLiteral("cannot write %1: %2")
                                                              .arg(QFileInfo(fRegistryPath).absolutePath() +
                                                                       u'/' + journalName(fRegistryName),
                                                                   errnoText(errno)));
    };
    // Whole or not at all: written beside and renamed, as the registry is.
    QString temporary;
    const int fd = fRegistryDir.createTemporary(registryTemporaryPrefix(fRegistryName), temporary);
    if (fd < 0)
        return failed();
    const QByteArray bytes = fileNames.join(u'\n').toUtf8() + '\n';
    const bool ok = ::fchmod(fd, 0600) == 0 && writeFully(fd, bytes.constData(), size_t(bytes.size()));
    const int error = errno;
    ::close(fd);
    if (!ok || !fRegistryDir.rename(temporary, journalName(fRegistryName))) {
        if (ok)
            errno = error;
        fRegistryDir.remove(temporary);
        return failed();
    }
    written = true;
    return {};
}

FontResult LocalFontTransaction::commit() {
    if (!fStart.ok())
        return fStart;
    if (!fRefusal.ok())
        return fRefusal;
    if (fCommitted)
        return {};
    fCommitted = true;

    FontResult result;
    // A file another font's value names stays that font's: its copy is dropped, with its values.
    // Planned again only then: the plan copies and edits the whole registry.
    Plan planned = plan(fEdits);
    const QSet<QString> refused = refuseTakenFiles(planned.next, result);
    RegistryChange edits = refused.isEmpty() ? fEdits : fEdits.withoutValuesFor(refused);
    if (!refused.isEmpty())
        planned = plan(edits);
    QStringList placed;
    for (const Copy& copy : fCopies) {
        if (!copy.temporary.isEmpty())
            placed.append(copy.fileName);
    }
    if (placed.size() + planned.deletes.size() > fLimits.maxFilesPerOperation) {
        result.merge({FontError::TooManyFiles,
                      QStringLiteral("more than %1 font files in one operation; nothing was changed")
                          .arg(fLimits.maxFilesPerOperation)});
        return result;
    }
    if (planned.registryChanged) {
        const FontResult written = writeRegistryTemporary(planned.next);
        if (!written.ok()) {
            result.merge(written);
            return result; // nothing renamed: the copies go with the transaction
        }
    }
    bool journal = false;
    const FontResult journaled = writeJournal(placed + planned.deletes, journal);
    if (!journaled.ok()) {
        result.merge(journaled);
        return result;
    }

    // Every file's data on the disk before any of them is renamed into place; one flush of the
    // file system for all copies instead of one per file.
    const auto flushFailed = [this](const QString& what) {
        return FontResult(FontError::FlushFailed,
                          QStringLiteral("cannot flush %1 to disk: %2").arg(what, errnoText(errno)));
    };
    const bool fontsFlushed = !placed.isEmpty();
    if (fontsFlushed && !fileSystemSync(fFonts.fd())) {
        result.merge(flushFailed(fFontsFolder));
        return result;
    }
    if ((planned.registryChanged || journal) &&
        !(fontsFlushed && sameFileSystem(fFonts.fd(), fRegistryDir.fd()))) {
        // The journal's name must be on the disk too: a flush of that file system covers both.
        const bool flushed = journal ? fileSystemSync(fRegistryDir.fd()) : dataSync(fRegistryTempFd);
        if (!flushed) {
            result.merge(flushFailed(fRegistryPath));
            return result;
        }
    }

    QSet<QString> notArrived;
    for (Copy& copy : fCopies) {
        if (copy.temporary.isEmpty())
            continue;
        if (fFonts.rename(copy.temporary, copy.fileName)) {
            copy.temporary.clear();
            continue;
        }
        result.merge({FontError::CopyFailed, QStringLiteral("cannot put %1 in place: %2")
                                                 .arg(fFontsFolder + copy.fileName, errnoText(errno))});
        notArrived.insert(copy.fileName);
    }
    if (notArrived.size() < placed.size() && !fFonts.sync()) {
        // The files may not survive a power cut: the registry must not name them.
        result.merge(flushFailed(fFontsFolder));
        return result;
    }

    if (!notArrived.isEmpty()) {
        planned = plan(edits.withoutValuesFor(notArrived));
        if (planned.registryChanged) {
            FontResult written = writeRegistryTemporary(planned.next);
            if (written.ok() && !dataSync(fRegistryTempFd))
                written = flushFailed(fRegistryPath);
            if (!written.ok()) {
                result.merge(written);
                return result;
            }
        }
    }
    if (planned.registryChanged) {
        if (!fRegistryDir.rename(fRegistryTemp, fRegistryName)) {
            result.merge({FontError::RegistryWriteFailed,
                          QStringLiteral("cannot put the font registry %1 in place: %2")
                              .arg(fRegistryPath, errnoText(errno))});
            return result;
        }
        fRegistryTemp.clear();
        if (!fRegistryDir.sync()) {
            result.merge(flushFailed(QFileInfo(fRegistryPath).absolutePath()));
            return result;
        }
        qCDebug(lcFonts) << "registry changed:" << edits.valueNames().size() << "values";
    }

    // Deleted only once the registry no longer names them.
    if (!planned.deletes.isEmpty()) {
        bool removedAny = false;
        for (const QString& name : std::as_const(planned.deletes)) {
            if (fFonts.remove(name)) {
                removedAny = true;
                continue;
            }
            result.merge({FontError::DeleteFailed,
                          QStringLiteral("cannot delete %1: %2").arg(fFontsFolder + name, errnoText(errno))});
        }
        if (removedAny && !fFonts.sync()) {
            result.merge(flushFailed(fFontsFolder));
            return result;
        }
    }
    if (journal)
        ::unlinkat(fRegistryDir.fd(), QFile::encodeName(journalName(fRegistryName)).constData(), 0);
    return result;
}
