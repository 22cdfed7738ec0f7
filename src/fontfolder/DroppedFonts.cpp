#include "fontfolder/DroppedFonts.h"

#include "fontfolder/FolderScan.h"
#include "fontfolder/FontScanner.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

// The deepest folder above or at every path.
QString commonFolder(const QStringList& folders) {
    QStringList common = folders.front().split(u'/');
    for (const QString& folder : folders) {
        const QStringList parts = folder.split(u'/');
        qsizetype same = 0;
        while (same < common.size() && same < parts.size() && common[same] == parts[same])
            ++same;
        common.resize(same);
    }
    const QString joined = common.join(u'/');
    return joined.isEmpty() ? QStringLiteral("/") : joined;
}

} // namespace

std::optional<DroppedFonts> fontsAt(const QStringList& paths) {
    QStringList folders;
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QString absolute = QDir::cleanPath(info.absoluteFilePath());
        if (info.isDir())
            folders += absolute;
        else if (info.exists() || info.isSymLink())
            files += absolute; // read for the reason why, when it is no regular font file
    }
    if (folders.isEmpty() && files.isEmpty())
        return std::nullopt;
    if (folders.size() == 1 && files.isEmpty())
        return DroppedFonts{folders.front(), {}};
    QStringList places = folders;
    for (const QString& file : std::as_const(files))
        places += QFileInfo(file).absolutePath();
    DroppedFonts dropped{commonFolder(places), files};
    for (const QString& folder : std::as_const(folders))
        dropped.files += fontFilesUnder(folder, kMaxFolderFontFiles);
    dropped.files.sort();
    dropped.files.removeDuplicates();
    return dropped;
}

std::optional<DroppedFonts> droppedFonts(const QMimeData& data) {
    if (!data.hasUrls())
        return std::nullopt;
    QStringList paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            paths += url.toLocalFile();
    return fontsAt(paths);
}
