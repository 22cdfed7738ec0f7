#include "browse/FontFolderOpening.h"

#include "browse/BrowseLog.h"
#include "collection/CollectionLookup.h"
#include "collection/globals.h"
#include "fontfolder/FolderScan.h"
#include "fontfolder/FolderScanCache.h"
#include "fontfolder/FontScanner.h"
#include "fontfolder/KeptFolderCollection.h"
#include "fontfolder/TranslationText.h"
#include "translations/GlobalTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

// About a second's walk on a slow disc; more than most font folders hold.
constexpr qsizetype kEntriesLookedAt = 20000;

bool isSwitch(const QString& arg) {
    return arg.startsWith(u'/') && !arg.mid(1).contains(u'/');
}

QString withTrailingSlash(const QString& dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

bool isFontFolder(const QString& folder) {
    // Asked while the user waits: a folder too large to look through at once counts, and its scan
    // then says what it found.
    return QFileInfo(folder).isDir() && !isCollectionFolder(withTrailingSlash(folder)) &&
           fontFilesBeneath(folder, kEntriesLookedAt) != FontFilesBeneath::None;
}

std::optional<DroppedFonts> fontFilesOnCommandLine() {
    const QStringList args = programArguments();
    QStringList paths;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const QFileInfo info(arg);
        // An existing path first: a folder at the top of the tree looks like a switch.
        if ((info.exists() || info.isSymLink()) && !arg.startsWith(u'-'))
            paths += arg;
        else if (!isSwitch(arg) && !arg.startsWith(u'-'))
            qCInfo(lcBrowse) << "command line: no such file or folder:" << arg;
    }
    if (paths.isEmpty())
        return std::nullopt;
    if (paths.size() == 1 && QFileInfo(paths.front()).isDir() && !isFontFolder(paths.front()))
        return std::nullopt;
    return fontsAt(paths);
}

OpenedFontFolder openFontFolder(const DroppedFonts& fonts, QSize logoSize) {
    OpenedFontFolder opened;
    opened.folder = fonts.folder;
    FolderScanOptions options;
    options.cacheFile = folderScanCacheFile(fonts.folder);
    options.onlyFiles = fonts.files;
    FolderCollectionScan scan = scanFolderCollection(fonts.folder, options);
    opened.families = std::move(scan.collection);
    for (const SkippedFile& file : scan.skipped) {
        opened.skipped += file.path + QStringLiteral(": ") + file.reason;
        qCInfo(lcBrowse).noquote() << "font folder: left out" << file.path << "-" << file.reason;
    }
    for (const QString& note : scan.notes + opened.families.notes)
        qCInfo(lcBrowse).noquote() << "font folder:" << note;
    qCInfo(lcBrowse) << "font folder" << scan.folder << ":" << opened.families.families.size() << "families,"
                     << scan.filesRead << "files read," << scan.filesFromCache << "from the cache"
                     << (scan.familiesKept ? "(the families kept)" : "");

    const QString families = QCoreApplication::translate("FontFolderOpening", "%n font families", nullptr,
                                                         int(opened.families.families.size()));
    opened.summary = scan.skipped.isEmpty()
                         ? families
                         : QCoreApplication::translate("FontFolderOpening", "%1, %n files left out", nullptr,
                                                       int(scan.skipped.size()))
                               .arg(families);
    const QString name = QFileInfo(fonts.folder).fileName().isEmpty() ? QDir::toNativeSeparators(fonts.folder)
                                                                      : QFileInfo(fonts.folder).fileName();
    opened.logo = folderLogo(name, opened.summary, logoSize);
    setTranslationLines(translationLines());
    return opened;
}

QStringList droppedPaths(const QMimeData& data) {
    if (!data.hasUrls())
        return {};
    // Asked at every drag over the window: nothing is walked through beyond isFontFolder's look.
    QStringList paths;
    bool opens = false;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        if (!info.exists())
            continue;
        paths += QDir::cleanPath(info.absoluteFilePath());
        opens = opens || (info.isDir() ? isFontFolder(paths.back()) ||
                                             isCollectionFolder(withTrailingSlash(paths.back()))
                                       : hasFontSuffix(paths.back()));
    }
    return opens ? paths : QStringList();
}

bool openInNewWindow(const QStringList& paths) {
    QStringList args;
    const QStringList own = programArguments();
    for (qsizetype i = 1; i < own.size(); ++i) {
        if (isSwitch(own.at(i)) && !QFileInfo::exists(own.at(i)))
            args += own.at(i);
    }
    args += paths;
    const bool started = QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
    qCInfo(lcBrowse) << "drop: opening" << paths << (started ? "in a new window" : "failed");
    return started;
}
