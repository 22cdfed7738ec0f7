#pragma once
// A folder of font files opened as a collection, with its finished families kept in the user's
// cache beside the scan of its files: the families as a catalogue's (names, folders, variant
// records, cover keys) and what was left out and why. A folder opened again with not one file
// added, removed or changed takes them whole, without reading the scan of its files, grouping them
// into families or naming them again; any change makes the scan run and keep them anew.

#include "fontfolder/FolderCollection.h"
#include "fontfolder/FolderScan.h"
#include "fontfolder/SkippedFile.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

struct FolderCollectionScan {
    QString folder; // absolute, without a trailing "/"
    FolderCollection collection;
    QList<SkippedFile> skipped; // the scan's files left out, with their reasons
    QStringList notes;          // the scan's notes (the collection's own are in `collection`)
    int filesRead = 0;
    int filesFromCache = 0;
    bool familiesKept = false; // taken whole from what an earlier open kept
};

// Scans the folder (options.cacheFile for the scan of its files; empty: nothing kept) and makes its
// collection with covers of `previewSize`, or takes what was kept of it while no file changed.
FolderCollectionScan scanFolderCollection(const QString& folder, const FolderScanOptions& options,
                                          QSize previewSize = kFolderPreviewSize);

// Where the finished families of the folder whose scan is kept in `scanCacheFile` are kept.
QString keptFamiliesFile(const QString& scanCacheFile);
// What the listing's files are now: their paths and stamps in order, the preview size and the
// rules the families are made under. Null when a file cannot be looked at: such a scan is not kept.
QByteArray folderListingKey(const FolderListing& listing, QSize previewSize);
// The families kept in `file` under `key`; nothing when there are none, they were kept under
// another key (or for another folder, another version), or the file is damaged or names files
// outside the folder.
std::optional<FolderCollectionScan> readKeptFamilies(const QString& file, const QString& folder,
                                                     const QByteArray& key);
bool writeKeptFamilies(const QString& file, const FolderCollectionScan& scan, const QByteArray& key);
