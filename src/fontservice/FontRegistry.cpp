#include "fontservice/FontRegistry.h"

#include "fontservice/FileSystem.h"
#include "fontservice/LocalFontTransaction.h"

#include <QFile>
#include <QMutex>

#include <cerrno>
#include <sys/stat.h>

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
    LocalFontTransaction transaction(QString(), path);
    FontResult result = transaction.changeRegistry(change);
    return result.ok() ? transaction.commit() : result;
}
