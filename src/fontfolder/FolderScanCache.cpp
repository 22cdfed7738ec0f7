#include "fontfolder/FolderScanCache.h"

#include "collection/CollectionFile.h"
#include "fontfolder/FontFolderLog.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

namespace {

const QByteArray kMagic = QByteArrayLiteral("Lettrino font folder\n");
constexpr quint32 kFormatVersion = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
constexpr auto kHash = QCryptographicHash::Sha256;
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
    const auto ignored = [&file](const QString& why) {
        qCInfo(lcFontFolder).noquote() << "font folder cache" << file << "ignored:" << why;
        return FolderScanCache();
    };
    CollectionFile in(file);
    if (!in.openForReading()) {
        if (in.status() == CollectionFile::Status::Missing)
            return {};
        return ignored(in.problem());
    }
    if (in.size() > kMaxCacheBytes)
        return ignored(QStringLiteral("too large"));
    const QByteArray bytes = in.read(kMaxCacheBytes + 1);
    const qsizetype hashSize = QCryptographicHash::hashLength(kHash);
    if (bytes.size() < kMagic.size() + hashSize || !bytes.startsWith(kMagic))
        return ignored(QStringLiteral("not a cache of this program"));
    const QByteArrayView body = QByteArrayView(bytes).first(bytes.size() - hashSize);
    if (QCryptographicHash::hash(body, kHash) != bytes.right(hashSize))
        return ignored(QStringLiteral("damaged"));

    const QByteArray payload = body.sliced(kMagic.size()).toByteArray();
    QDataStream stream(payload);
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
    const QByteArray body = kMagic + payload;
    const QByteArray hash = QCryptographicHash::hash(body, kHash);
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        qCWarning(lcFontFolder) << "cannot make the folder of the font folder cache" << file;
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || out.write(hash) != hash.size() ||
        !out.commit()) {
        qCWarning(lcFontFolder) << "cannot write the font folder cache" << file << out.errorString();
        return false;
    }
    return true;
}
