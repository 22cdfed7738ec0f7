#include "platform/fontservice/FontRegistry.h"

#include "platform/fontservice/FileSystem.h"
#include "platform/fontservice/FontPaths.h"
#include "platform/fontservice/FontServiceLog.h"
#include "platform/fontservice/RegistryChange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileIdentity of(const struct stat& st) {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct ReadCache {
    QMutex mutex;
    QString path;
    FileIdentity identity;
    std::shared_ptr<const RegistryFile> file;
};

ReadCache& readCache() {
    static ReadCache cache;
    return cache;
}

// Holds an exclusive lock on the lock file for its lifetime.
class RegistryLock {
public:
    explicit RegistryLock(const QString& lockPath) {
        fFd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fFd < 0) {
            fError = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        while (::flock(fFd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                fError = QString::fromLocal8Bit(std::strerror(errno));
                ::close(fFd);
                fFd = -1;
                return;
            }
        }
    }
    ~RegistryLock() {
        if (fFd >= 0)
            ::close(fFd); // releases the lock
    }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

    bool isLocked() const { return fFd >= 0; }
    QString error() const { return fError; }

private:
    int fFd = -1;
    QString fError;
};

// Writers killed mid-write leave their temporary files behind; under the lock no other writer can
// own one, so they can go.
void removeStaleTemporaries(const QString& path) {
    const QFileInfo info(path);
    QDir dir = info.absoluteDir();
    const QStringList stale = dir.entryList({info.fileName() + QStringLiteral(".tmp-*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : stale)
        dir.remove(name);
}

} // namespace

RegistrySnapshot FontRegistry::read(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0)
        return {errno == ENOENT ? RegistryState::Missing : RegistryState::Unreadable, nullptr};
    if (!S_ISREG(st.st_mode))
        return {RegistryState::Unreadable, nullptr};

    ReadCache& cache = readCache();
    QMutexLocker locker(&cache.mutex);
    if (cache.file && cache.path == path && cache.identity == FileIdentity::of(st))
        return {RegistryState::Readable, cache.file};

    QByteArray bytes;
    struct stat opened {};
    switch (readWholeFile(encoded, bytes, opened)) {
    case ReadOutcome::Missing:
        return {RegistryState::Missing, nullptr};
    case ReadOutcome::Failed:
        return {RegistryState::Unreadable, nullptr};
    case ReadOutcome::Read:
        break;
    }
    cache.path = path;
    cache.identity = FileIdentity::of(opened);
    cache.file = std::make_shared<const RegistryFile>(RegistryFile::parse(bytes));
    return {RegistryState::Readable, cache.file};
}

FontResult FontRegistry::change(const QString& path, const RegistryChange& change) {
    const QString dir = QFileInfo(path).absolutePath();
    if (!ensureDirectory(dir))
        return {FontError::FolderUnavailable,
                QStringLiteral("cannot create the registry folder %1").arg(dir)};

    const RegistryLock lock(fontRegistryLockPath(path));
    if (!lock.isLocked())
        return {FontError::RegistryWriteFailed,
                QStringLiteral("cannot lock the font registry %1: %2").arg(path, lock.error())};

    QByteArray bytes;
    struct stat st {};
    RegistryFile file;
    switch (readWholeFile(QFile::encodeName(path), bytes, st)) {
    case ReadOutcome::Missing:
        file = RegistryFile::empty();
        break;
    case ReadOutcome::Read:
        file = RegistryFile::parse(bytes);
        break;
    case ReadOutcome::Failed:
        return {FontError::RegistryUnreadable,
                QStringLiteral("the font registry %1 cannot be read; it is left as it is").arg(path)};
    }
    if (!change.applyTo(file))
        return {};

    removeStaleTemporaries(path);
    QString error;
    if (!writeFileAtomically(path, file.serialize(), &error))
        return {FontError::RegistryWriteFailed,
                QStringLiteral("cannot write the font registry %1: %2").arg(path, error)};
    qCDebug(lcFonts) << "registry changed:" << change.valueNames();
    return {};
}
