#include "fontfolder/FolderScanCache.h"

#include "fontfolder/CheckedCacheFile.h"
#include "fontfolder/FontFolderLog.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

namespace {

const QByteArray kMagic = QByteArrayLiteral("Lettrino font folder\n");
constexpr quint32 kFormatVersion = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
// A folder of a hundred thousand fonts takes a few tens of megabytes; anything far larger is not ours.
constexpr qint64 kMaxCacheBytes = 256ll * 1024 * 1024;

QString absoluteFolder(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QDataStream& operator<<(QDataStream& out, const ScannedFile& f) {
    const FontFace& face = f.face;
    out << f.stamp.size << f.stamp.modifiedNs << f.stamp.changedNs << f.problem;
    if (!f.problem.isEmpty())
        return out;
    out << face.path << quint8(face.format) << face.family << face.style << face.fullName
        << face.postscriptName << qint32(face.weight) << face.italic << quint32(f.samples.size());
    for (const PreviewText& sample : f.samples)
        out << sample.lines;
    return out;
}

QDataStream& operator>>(QDataStream& in, ScannedFile& f) {
    FontFace& face = f.face;
    in >> f.stamp.size >> f.stamp.modifiedNs >> f.stamp.changedNs >> f.problem;
    if (!f.problem.isEmpty())
        return in;
    quint8 format = 0;
    qint32 weight = 0;
    quint32 samples = 0;
    in >> face.path >> format >> face.family >> face.style >> face.fullName >> face.postscriptName >>
        weight >> face.italic >> samples;
    // A handful at most: more is a damaged file, not a reason to allocate.
    for (quint32 i = 0; i < samples && i < 64 && in.status() == QDataStream::Ok; ++i) {
        PreviewText sample;
        in >> sample.lines;
        f.samples += sample;
    }
    if (samples >= 64)
        in.setStatus(QDataStream::ReadCorruptData);
    if (format > quint8(FontFormat::OpenType))
        in.setStatus(QDataStream::ReadCorruptData);
    face.format = FontFormat(format);
    face.weight = weight;
    return in;
}

} // namespace

QString folderScanCacheFile(const QString& folder) {
    const QByteArray key =
        QCryptographicHash::hash(absoluteFolder(folder).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/font-folders/") + QString::fromLatin1(key) + QStringLiteral(".cache");
}

FolderScanCache readFolderScanCache(const QString& file, const QString& folder) {
    const std::optional<QByteArray> payload = readCheckedCacheFile(file, kMagic, kMaxCacheBytes);
    if (!payload)
        return {};
    const auto ignored = [&file](const QString& why) {
        qCInfo(lcFontFolder).noquote() << "font folder cache" << file << "ignored:" << why;
        return FolderScanCache();
    };
    QDataStream stream(*payload);
    stream.setVersion(kStreamVersion);
    quint32 format = 0, rules = 0, fontconfig = 0, count = 0;
    QString cachedFolder;
    stream >> format >> rules >> fontconfig >> cachedFolder >> count;
    if (format != kFormatVersion || rules != kFolderScanRulesVersion || fontconfig != quint32(FcGetVersion()))
        return ignored(QStringLiteral("written by another version"));
    if (cachedFolder != absoluteFolder(folder))
        return ignored(QStringLiteral("of another folder"));
    FolderScanCache cache;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString path;
        ScannedFile entry;
        stream >> path >> entry;
        if (stream.status() == QDataStream::Ok)
            cache.insert(path, entry);
    }
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return ignored(QStringLiteral("damaged"));
    return cache;
}

bool writeFolderScanCache(const QString& file, const QString& folder, const FolderScanCache& cache) {
    QByteArray payload;
    {
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream.setVersion(kStreamVersion);
        stream << kFormatVersion << kFolderScanRulesVersion << quint32(FcGetVersion())
               << absoluteFolder(folder) << quint32(cache.size());
        for (auto it = cache.cbegin(); it != cache.cend(); ++it)
            stream << it.key() << *it;
    }
    return writeCheckedCacheFile(file, kMagic, payload);
}
