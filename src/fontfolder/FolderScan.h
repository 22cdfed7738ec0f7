#pragma once
// A folder of font files as a collection's families, found as the collection tool finds them
// (fontconfig's names, one family per family name, the same skips and safe names) and each with
// the samples the tool chooses its preview's text from, without writing anything into the folder.
// What each file gave is kept in the user's cache, so that a folder opened again is read again only
// where it changed.
//
// The font files are not loaded for drawing here: loading a font for Qt costs several times what
// reading its names does, and only the families whose covers come on screen need it. Whoever draws
// a cover loads the family's regular style and shows the first of its samples the font draws whole
// (firstDrawnSample()), as the tool does; a file that cannot be loaded shows then.

#include "fontfolder/FolderScanCache.h"
#include "fontfolder/PlannedFamily.h"
#include "fontfolder/PreviewText.h"
#include "fontfolder/SkippedFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QThreadPool;

struct FolderFamily {
    PlannedFamily family;       // its variants with their catalogue names and their files in the folder
    QString regularFile;        // the file its covers are drawn from: its regular style's
    QList<PreviewText> samples; // what they may say, best first (see firstDrawnSample())
};

struct FolderScan {
    QString folder;               // absolute, without a trailing "/"
    QList<FolderFamily> families; // sorted by name as the tool sorts them
    QList<SkippedFile> skipped;   // files left out, with the tool's reasons
    QStringList notes;            // names changed to keep them unique, files not looked at
    // How the scan went, in files: read from the folder and taken from the cache.
    int filesRead = 0;
    int filesFromCache = 0;
    bool hasOpenType() const;
};

// The most font files a folder is scanned for; a larger folder gives the families of the files
// found first and a note.
inline constexpr qsizetype kMaxFolderFontFiles = 100000;

struct FolderScanOptions {
    QString cacheFile; // where the scan is kept (folderScanCacheFile()); empty: nowhere
    qsizetype maxFiles = kMaxFolderFontFiles;
    // Only these files beneath the folder (absolute paths, as a drop of font files gives them),
    // whatever their names end in; empty: every .ttf and .otf file beneath it.
    QStringList onlyFiles = {};
    QThreadPool* pool = nullptr; // where files are read, several at a time; null: Qt's global pool
};

// The font files a scan reads, each as the folder shows it now.
struct ListedFontFile {
    QString path;                   // absolute
    QString relative;               // to the folder
    std::optional<FileStamp> stamp; // none when it cannot be looked at
};
struct FolderListing {
    QString folder; // absolute, without a trailing "/"
    QList<ListedFontFile> files;
    QStringList notes; // files not looked at
};
FolderListing listFontFolder(const QString& folder, const FolderScanOptions& options = {});

// Scans `folder` and its folders. Files are read only beneath the folder (a link out of it is
// refused), only regular files with a font's signature and within the size limit of a font file.
FolderScan scanFontFolder(const QString& folder, const FolderScanOptions& options = {});
// The same for the files listed.
FolderScan scanFontFolder(const FolderListing& listing, const FolderScanOptions& options);

// Whether the folder has a .ttf or .otf file anywhere beneath it (stops at the first).
bool holdsFontFiles(const QString& folder);
// The same within a budget of entries looked at, for a question asked while the user waits (a
// drag over a window, a folder picked): a home folder or a whole disk is not walked through.
enum class FontFilesBeneath { Found, None, NotLookedThrough };
FontFilesBeneath fontFilesBeneath(const QString& folder, qsizetype maxEntries);
