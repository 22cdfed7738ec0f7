#include "fontfiles/CoverageCache.h"

#include "collection/CollectionFile.h"
#include "fontfiles/FontCoverage.h"
#include "fontfiles/FontFilesLog.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

namespace {

const QByteArray kMagic = QByteArrayLiteral("Lettrino writing systems\n");
constexpr quint32 kFormatVersion = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
constexpr auto kHash = QCryptographicHash::Sha256;
// A cache of a few hundred thousand files takes tens of megabytes; anything far larger is not ours.
constexpr qint64 kMaxCacheBytes = 512ll * 1024 * 1024;

// The header's versions: a cache of other rules or of another fontconfig (whose languages may
// differ) is read again.
struct Versions {
    quint32 format = kFormatVersion;
    quint32 rules = kCoverageRulesVersion;
    quint32 fontconfig = quint32(FcGetVersion());
};

} // namespace

QString coverageCacheFile(const QString& baseDir) {
    const QString absolute = QFileInfo(baseDir).absoluteFilePath();
    const QByteArray key = QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/writing-systems/") + QString::fromLatin1(key) + QStringLiteral(".cache");
}

CoverageCache readCoverageCache(const QString& file) {
    CollectionFile in(file);
    if (!in.openForReading()) {
        if (in.status() != CollectionFile::Status::Missing)
            qCInfo(lcFontFiles) << "writing-system cache" << file << "ignored:" << in.problem();
        return {};
    }
    if (in.size() > kMaxCacheBytes) {
        qCInfo(lcFontFiles) << "writing-system cache" << file << "ignored: too large";
        return {};
    }
    const QByteArray bytes = in.read(kMaxCacheBytes + 1);
    const qsizetype hashSize = QCryptographicHash::hashLength(kHash);
    const auto damaged = [&file](const char* why) {
        qCInfo(lcFontFiles) << "writing-system cache" << file << "ignored:" << why;
        return CoverageCache();
    };
    if (bytes.size() < kMagic.size() + hashSize || !bytes.startsWith(kMagic))
        return damaged("not a cache of this program");
    const QByteArrayView body = QByteArrayView(bytes).first(bytes.size() - hashSize);
    if (QCryptographicHash::hash(body, kHash) != bytes.right(hashSize))
        return damaged("damaged");

    const QByteArray payload = body.sliced(kMagic.size()).toByteArray();
    QDataStream stream(payload);
    stream.setVersion(kStreamVersion);
    Versions versions;
    stream >> versions.format >> versions.rules >> versions.fontconfig;
    if (versions.format != kFormatVersion || versions.rules != kCoverageRulesVersion ||
        versions.fontconfig != quint32(FcGetVersion()))
        return damaged("written by another version");
    quint32 count = 0;
    stream >> count;
    CoverageCache cache;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString path;
        CachedCoverage entry;
        quint64 bits = 0;
        stream >> path >> entry.size >> entry.modifiedNs >> bits;
        entry.systems = WritingSystems::fromBits(bits);
        if (stream.status() == QDataStream::Ok)
            cache.insert(path, entry);
    }
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return damaged("damaged");
    return cache;
}

bool writeCoverageCache(const QString& file, const CoverageCache& cache) {
    QByteArray payload;
    {
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream.setVersion(kStreamVersion);
        const Versions versions;
        stream << versions.format << versions.rules << versions.fontconfig << quint32(cache.size());
        for (auto it = cache.cbegin(); it != cache.cend(); ++it)
            stream << it.key() << it->size << it->modifiedNs << it->systems.bits();
    }
    const QByteArray body = kMagic + payload;
    const QByteArray hash = QCryptographicHash::hash(body, kHash);

    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        qCWarning(lcFontFiles) << "cannot make the folder of the writing-system cache" << file;
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || out.write(hash) != hash.size() ||
        !out.commit()) {
        qCWarning(lcFontFiles) << "cannot write the writing-system cache" << file << out.errorString();
        return false;
    }
    return true;
}
