#include "fontservice/FontRegistry.h"

#include "fontservice/FileSystem.h"
#include "fontservice/LocalFontTransaction.h"

#include <QFile>
#include <QHash>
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

// One entry per registry read (the machine-wide one and the user's own are read in turn), so that
// neither pushes the other out.
struct CachedRegistry {
    FileIdentity identity;
    std::shared_ptr<const RegistryFile> file;
};

struct ReadCache {
    // A few registries at most; more paths than that start it afresh.
    static constexpr qsizetype kMaxEntries = 4;
    QMutex mutex;
    QHash<QString, CachedRegistry> entries;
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
    if (const auto held = cache.entries.constFind(path);
        held != cache.entries.cend() && held->file && held->identity == FileIdentity::of(st))
        return {RegistryState::Readable, held->file};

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
    if (cache.entries.size() >= ReadCache::kMaxEntries && !cache.entries.contains(path))
        cache.entries.clear();
    CachedRegistry& entry = cache.entries[path];
    entry.identity = FileIdentity::of(opened);
    entry.file = std::make_shared<const RegistryFile>(RegistryFile::parse(bytes));
    return {RegistryState::Readable, entry.file};
}

FontResult FontRegistry::change(const QString& path, const RegistryChange& change) {
    LocalFontTransaction transaction(QString(), path);
    FontResult result = transaction.changeRegistry(change);
    return result.ok() ? transaction.commit() : result;
}
