#include "fontfolder/FolderScan.h"

#include "fontfiles/FontFileBytes.h"
#include "fontfolder/CollectionPlan.h"
#include "fontfolder/FolderScanCache.h"
#include "fontfolder/FontFolderLog.h"
#include "fontfolder/FontScanner.h"
#include "fontfolder/PreviewText.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

qint64 nanoseconds(const struct timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::optional<FileStamp> stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{qint64(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

// A file's names, as the collection tool reads them, and the samples its family's covers may say
// when drawn from it: the file's own family name and characters are known now.
ScannedFile readNames(const QString& folder, const QString& path, const FileStamp& stamp) {
    ScannedFile scanned;
    scanned.stamp = stamp;
    FaceReading reading = faceFromBytes(readFontFile(folder, path), LoadCheck::WhenDrawn);
    scanned.problem = reading.problem;
    if (reading.isUsable())
        scanned.samples = previewCandidates(reading.face.characters, reading.face.family.trimmed());
    scanned.face = std::move(reading.face);
    scanned.face.characters = {};
    return scanned;
}

struct FileWork {
    QString path;
    QString relative;
    ScannedFile scanned;
    bool fromCache = false;
    bool changed = false; // differs from what the cache held
};

} // namespace

bool FolderScan::hasOpenType() const {
    return std::any_of(families.begin(), families.end(), [](const FolderFamily& f) {
        return std::any_of(f.family.variants.begin(), f.family.variants.end(),
                           [](const PlannedVariant& v) { return !v.openTypeSource.isEmpty(); });
    });
}

bool holdsFontFiles(const QString& folder) {
    return !fontFilesUnder(folder, 1).isEmpty();
}

FontFilesBeneath fontFilesBeneath(const QString& folder, qsizetype maxEntries) {
    // Folders count as entries too: a tree of empty folders costs as much to walk as files.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    for (qsizetype seen = 0; it.hasNext(); ++seen) {
        if (seen >= maxEntries)
            return FontFilesBeneath::NotLookedThrough;
        const QFileInfo entry(it.next());
        if (entry.isFile() && hasFontSuffix(entry.fileName()))
            return FontFilesBeneath::Found;
    }
    return FontFilesBeneath::None;
}

FolderListing listFontFolder(const QString& folder, const FolderScanOptions& options) {
    FolderListing listing;
    listing.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QDir root(listing.folder);
    QStringList files = options.onlyFiles.isEmpty() ? fontFilesUnder(listing.folder, options.maxFiles + 1)
                                                    : options.onlyFiles;
    if (files.size() > options.maxFiles) {
        files.resize(options.maxFiles);
        listing.notes +=
            QStringLiteral("more than %1 font files: only %1 of them are looked at").arg(options.maxFiles);
    }
    listing.files.reserve(files.size());
    for (const QString& path : std::as_const(files))
        listing.files += ListedFontFile{path, root.relativeFilePath(path), stampOf(path)};
    return listing;
}

FolderScan scanFontFolder(const QString& folder, const FolderScanOptions& options) {
    return scanFontFolder(listFontFolder(folder, options), options);
}

FolderScan scanFontFolder(const FolderListing& listing, const FolderScanOptions& options) {
    FolderScan scan;
    scan.folder = listing.folder;
    scan.notes = listing.notes;
    QThreadPool* pool = options.pool ? options.pool : QThreadPool::globalInstance();
    const FolderScanCache cached =
        options.cacheFile.isEmpty() ? FolderScanCache() : readFolderScanCache(options.cacheFile, scan.folder);

    std::vector<FileWork> work;
    work.reserve(size_t(listing.files.size()));
    for (const ListedFontFile& file : listing.files)
        work.push_back({file.path, file.relative, {}, false, false});
    // What the cache holds as it is now is taken here: a look-up each, cheaper than handing them
    // to threads. The rest is read several at a time.
    std::vector<FileWork*> toRead;
    for (qsizetype i = 0; i < listing.files.size(); ++i) {
        FileWork& w = work[size_t(i)];
        const std::optional<FileStamp>& stamp = listing.files[i].stamp;
        const auto found = stamp ? cached.constFind(w.relative) : cached.constEnd();
        if (found != cached.constEnd() && found->stamp == *stamp) {
            w.scanned = *found;
            w.fromCache = true;
            continue;
        }
        // A file that cannot even be looked at is read all the same, for the reason why; its
        // stamp never matches, so it is read again next time.
        w.scanned.stamp = stamp.value_or(FileStamp{-1, -1, -1});
        w.changed = true;
        toRead.push_back(&w);
    }
    QtConcurrent::blockingMap(
        pool, toRead, [&](FileWork* w) { w->scanned = readNames(scan.folder, w->path, w->scanned.stamp); });
    QHash<QString, const FileWork*> byPath;
    QList<FontFace> faces;
    for (const FileWork& w : work) {
        (w.fromCache ? scan.filesFromCache : scan.filesRead) += 1;
        if (!w.scanned.problem.isEmpty()) {
            scan.skipped += SkippedFile{w.path, w.scanned.problem};
            continue;
        }
        byPath.insert(w.path, &w);
        FontFace face = w.scanned.face;
        face.path = w.path;
        faces += face;
    }

    const CollectionPlan plan(faces);
    scan.skipped += plan.skipped();
    scan.notes += plan.notes();
    for (const PlannedFamily& family : plan.families()) {
        const QString regular = previewSource(previewVariant(family));
        const QList<PreviewText> samples = byPath.value(regular)->scanned.samples;
        if (samples.isEmpty()) {
            // As the tool leaves out a family whose font has no character worth showing.
            for (const QString& source : family.sources())
                scan.skipped += SkippedFile{
                    source, QStringLiteral("family \"%1\": its font draws none of the sample texts")
                                .arg(family.name)};
            continue;
        }
        scan.families += FolderFamily{family, regular, samples};
    }

    const bool changed = std::any_of(work.begin(), work.end(), [](const FileWork& w) { return w.changed; });
    if (!options.cacheFile.isEmpty() && (changed || qsizetype(work.size()) != cached.size())) {
        FolderScanCache fresh;
        for (const FileWork& w : work)
            fresh.insert(w.relative, w.scanned);
        writeFolderScanCache(options.cacheFile, scan.folder, fresh);
    }
    qCDebug(lcFontFolder) << scan.folder << scan.families.size() << "families," << scan.filesRead
                          << "files read," << scan.filesFromCache << "from the cache," << scan.skipped.size()
                          << "skipped";
    return scan;
}
