#include "fontfolder/KeptFolderCollection.h"

#include "collection/FontObject.h"
#include "fontfolder/CheckedCacheFile.h"
#include "fontfolder/FolderScanCache.h"
#include "fontfolder/FontFolderLog.h"
#include "fontfolder/SamplePictureSource.h"

#include <QCryptographicHash>
#include <QDataStream>

#include <fontconfig/fontconfig.h>

namespace {

const QByteArray kMagic = QByteArrayLiteral("Lettrino font folder families\n");
constexpr quint32 kFormatVersion = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
// Far more than the families and left-out files of the largest folder scanned.
constexpr qint64 kMaxBytes = 256ll * 1024 * 1024;
constexpr quint32 kMaxEntries = quint32(2 * kMaxFolderFontFiles);

bool insideFolder(const QString& path, const QString& folderWithSlash) {
    return path.startsWith(folderWithSlash) && !path.contains(QStringLiteral("/../"));
}

} // namespace

QString keptFamiliesFile(const QString& scanCacheFile) {
    return scanCacheFile + QStringLiteral(".families");
}

QByteArray folderListingKey(const FolderListing& listing, QSize previewSize) {
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(kStreamVersion);
        stream << kFolderScanRulesVersion << quint32(FcGetVersion()) << listing.folder << previewSize
               << listing.notes << quint32(listing.files.size());
        for (const ListedFontFile& file : listing.files) {
            if (!file.stamp)
                return {};
            stream << file.path << file.stamp->size << file.stamp->modifiedNs << file.stamp->changedNs;
        }
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

std::optional<FolderCollectionScan> readKeptFamilies(const QString& file, const QString& folder,
                                                     const QByteArray& key) {
    const std::optional<QByteArray> body = readCheckedCacheFile(file, kMagic, kMaxBytes);
    if (!body)
        return std::nullopt;
    const auto ignored = [&file](const char* why) -> std::optional<FolderCollectionScan> {
        qCInfo(lcFontFolder).noquote() << "kept families" << file << "ignored:" << why;
        return std::nullopt;
    };
    QDataStream in(*body);
    in.setVersion(kStreamVersion);
    quint32 format = 0;
    QByteArray keptKey;
    FolderCollectionScan scan;
    in >> format >> keptKey >> scan.folder;
    if (format != kFormatVersion)
        return ignored("written by another version");
    // Not an error: the folder changed since, and its families are made anew.
    if (key.isEmpty() || keptKey != key || scan.folder != folder)
        return std::nullopt;
    const QString folderWithSlash = folder + u'/';

    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && i < kMaxEntries && in.status() == QDataStream::Ok; ++i) {
        SkippedFile skipped;
        in >> skipped.path >> skipped.reason;
        scan.skipped += skipped;
    }
    if (count > kMaxEntries)
        return ignored("damaged");
    qint32 files = 0;
    QSize previewSize;
    in >> scan.notes >> scan.collection.notes >> scan.collection.hasOpenType >> files >> previewSize >> count;
    if (count > kMaxEntries || files < 0)
        return ignored("damaged");
    scan.filesFromCache = files;
    scan.collection.families.reserve(count);
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString name, trueTypeFolder, openTypeFolder;
        QStringList variants;
        QByteArray coverKey;
        in >> name >> trueTypeFolder >> openTypeFolder >> variants >> coverKey;
        if (in.status() != QDataStream::Ok)
            break;
        // What is read back names only files inside the folder, as the scan gave them.
        const QString cover = QString::fromLatin1(coverKey);
        const std::optional<QString> coverFont = samplePictureFontFile(cover);
        if (name.isEmpty() || variants.isEmpty() || !insideFolder(trueTypeFolder, folderWithSlash) ||
            !insideFolder(openTypeFolder, folderWithSlash) || !coverFont ||
            !insideFolder(*coverFont, folderWithSlash))
            return ignored("names files outside its folder");
        auto font = std::make_unique<TFontObject>();
        font->setFontName(name);
        font->setFontPath(trueTypeFolder);
        font->setFontPathOpenType(openTypeFolder);
        font->setVariants(variants);
        font->setDrawnPreview(cover, previewSize);
        scan.collection.families.push_back(std::move(font));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return ignored("damaged");
    scan.familiesKept = true;
    return scan;
}

bool writeKeptFamilies(const QString& file, const FolderCollectionScan& scan, const QByteArray& key) {
    if (key.isEmpty())
        return false;
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kFormatVersion << key << scan.folder << quint32(scan.skipped.size());
    for (const SkippedFile& skipped : scan.skipped)
        out << skipped.path << skipped.reason;
    const FontObjects& families = scan.collection.families;
    const QSize previewSize = families.empty() ? QSize() : families.front()->drawnPreviewSize();
    out << scan.notes << scan.collection.notes << scan.collection.hasOpenType
        << qint32(scan.filesRead + scan.filesFromCache) << previewSize << quint32(families.size());
    for (const auto& font : families)
        out << font->fontName() << font->FontPath() << font->FontPathOpenType() << font->Variants()
            << font->drawnPreview().toLatin1(); // the key is percent-encoded
    return writeCheckedCacheFile(file, kMagic, body);
}

FolderCollectionScan scanFolderCollection(const QString& folder, const FolderScanOptions& options,
                                          QSize previewSize) {
    const FolderListing listing = listFontFolder(folder, options);
    const QByteArray key =
        options.cacheFile.isEmpty() ? QByteArray() : folderListingKey(listing, previewSize);
    const QString keptFile = keptFamiliesFile(options.cacheFile);
    if (!key.isEmpty()) {
        if (std::optional<FolderCollectionScan> kept = readKeptFamilies(keptFile, listing.folder, key)) {
            return std::move(*kept);
        }
    }
    const FolderScan scan = scanFontFolder(listing, options);
    FolderCollectionScan made;
    made.folder = scan.folder;
    made.collection = folderCollection(scan, previewSize);
    made.skipped = scan.skipped;
    made.notes = scan.notes;
    made.filesRead = scan.filesRead;
    made.filesFromCache = scan.filesFromCache;
    if (!key.isEmpty())
        writeKeptFamilies(keptFile, made, key);
    return made;
}
