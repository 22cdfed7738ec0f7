#include "fontfiles/WritingSystemIndex.h"

#include "fontfiles/CoverageCache.h"
#include "fontfiles/FontCoverage.h"
#include "fontfiles/FontFilesLog.h"

#include <QHash>
#include <QMutex>
#include <QtConcurrent>

#include <sys/stat.h>

#include <array>

namespace {

bool isCancelled(const IndexBuildControl& control) {
    return control.cancelled && control.cancelled->load(std::memory_order_relaxed);
}

// The cache's entry for a file when the file still has the size and time it was read with.
std::optional<CachedCoverage> stillValid(const CoverageCache& cache, const QString& path) {
    const auto entry = cache.constFind(path);
    if (entry == cache.cend())
        return std::nullopt;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const qint64 modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (entry->size != st.st_size || entry->modifiedNs != modifiedNs)
        return std::nullopt;
    return *entry;
}

} // namespace

std::optional<WritingSystemIndex> buildWritingSystemIndex(const QString& collectionDir,
                                                          const std::vector<FamilyFileNames>& families,
                                                          const QString& cacheFile,
                                                          const IndexBuildControl& control) {
    CollectionFontFiles finder;
    std::vector<QStringList> filesOfFamily;
    filesOfFamily.reserve(families.size());
    for (const FamilyFileNames& family : families) {
        if (isCancelled(control))
            return std::nullopt;
        filesOfFamily.push_back(finder.filesOf(family));
    }

    const CoverageCache cached = cacheFile.isEmpty() ? CoverageCache() : readCoverageCache(cacheFile);
    CoverageCache current;
    QStringList toRead;
    QSet<QString> seen;
    for (const QStringList& files : filesOfFamily) {
        for (const QString& file : files) {
            if (seen.contains(file))
                continue;
            seen.insert(file);
            if (const auto entry = stillValid(cached, file))
                current.insert(file, *entry);
            else
                toRead += file;
        }
        if (isCancelled(control))
            return std::nullopt;
    }

    WritingSystemIndex index;
    index.filesFromCache = int(current.size());
    const int total = int(seen.size());
    std::atomic<int> done = index.filesFromCache;
    if (control.progress)
        control.progress(done, total);

    QMutex mutex;
    QHash<QString, WritingSystems> readNow;
    int unusable = 0;
    const auto readOne = [&](const QString& file) {
        if (isCancelled(control))
            return;
        if (control.beforeRead)
            control.beforeRead();
        const FontFileCoverage coverage = readFontCoverage(collectionDir, file);
        {
            const QMutexLocker lock(&mutex);
            readNow.insert(file, coverage.systems);
            if (coverage.outcome == FontFileCoverage::Outcome::Read ||
                coverage.outcome == FontFileCoverage::Outcome::NotAFont)
                current.insert(file, {coverage.size, coverage.modifiedNs, coverage.systems});
            if (coverage.outcome != FontFileCoverage::Outcome::Read) {
                ++unusable;
                qCInfo(lcFontFiles) << "font file" << file << "gives no writing systems:" << coverage.problem;
            }
        }
        const int now = ++done;
        // Every 64th file, and the last: often enough for a progress line, rarely enough that
        // the receiver's event loop is not flooded.
        if (control.progress && (now % 64 == 0 || now == total))
            control.progress(now, total);
    };
    if (control.pool)
        QtConcurrent::blockingMap(control.pool, toRead, readOne);
    else
        std::for_each(toRead.cbegin(), toRead.cend(), readOne);
    if (isCancelled(control))
        return std::nullopt;
    index.filesRead = int(toRead.size()) - unusable;
    index.filesUnusable = unusable;

    index.families.reserve(filesOfFamily.size());
    for (const QStringList& files : filesOfFamily) {
        WritingSystems systems;
        for (const QString& file : files) {
            const auto entry = current.constFind(file);
            systems |= entry != current.cend() ? entry->systems : readNow.value(file);
        }
        index.families.push_back(systems);
    }

    // Entries of files the collection no longer names go too, so the cache follows the medium.
    if (!cacheFile.isEmpty() && current != cached)
        writeCoverageCache(cacheFile, current);
    return index;
}

QList<QPair<QFontDatabase::WritingSystem, int>>
writingSystemCounts(const std::vector<WritingSystems>& families) {
    // One pass over the families, whatever the number of systems.
    std::array<int, 64> perBit{};
    for (WritingSystems systems : families) {
        for (quint64 bits = systems.bits(); bits != 0; bits &= bits - 1)
            ++perBit[std::size_t(qCountTrailingZeroBits(bits))];
    }
    QList<QPair<QFontDatabase::WritingSystem, int>> counts;
    for (QFontDatabase::WritingSystem system : writingSystemOrder()) {
        if (const int n = perBit[std::size_t(system)]; n > 0)
            counts.append({system, n});
    }
    return counts;
}
