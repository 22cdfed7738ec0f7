#pragma once
// What a scan of a folder of font files learnt of each file, kept between runs in the user's cache
// folder (never in the folder itself, which may be read-only or someone else's), so that a folder
// opened again is not read again: for each file (by its path inside the folder) the size and times
// it had when it was read, and its face and samples or why it cannot be used. An entry counts only
// while its file still has that size and those times, so a changed file is read again.

#include "fontfolder/FontFace.h"
#include "fontfolder/PreviewText.h"

#include <QHash>
#include <QString>

// A file as the folder shows it now: when it was read with the same stamp, it has not changed.
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0; // the inode's change time: a copy that kept the old modification time
    bool operator==(const FileStamp& other) const = default;
};

struct ScannedFile {
    FileStamp stamp;
    QString problem; // why the file cannot be used; empty when it can
    FontFace face;   // path relative to the folder; no characters (only the samples are kept)
    // What the family's covers may say when they are drawn from this file, best first.
    QList<PreviewText> samples;
};
using FolderScanCache = QHash<QString, ScannedFile>; // by path relative to the folder

// Changes whenever the rules of what a file gives (its names, its sample, the skip reasons)
// change, so that what was kept under earlier rules is read again.
inline constexpr quint32 kFolderScanRulesVersion = 1;

// The cache file of the folder: in the user's cache folder (QStandardPaths::CacheLocation), named
// by a hash of the folder's absolute path.
QString folderScanCacheFile(const QString& folder);

// The entries of the cache file of `folder`; none when it is missing, no regular file, too large,
// damaged (its checksum does not match), of another folder, or written under other rules or
// another fontconfig version.
FolderScanCache readFolderScanCache(const QString& file, const QString& folder);
// Writes the file whole under a temporary name and renames it over the old one, so that a reader or
// a second copy of the program never sees half a file; false (and a log line) when it cannot.
bool writeFolderScanCache(const QString& file, const QString& folder, const FolderScanCache& cache);
