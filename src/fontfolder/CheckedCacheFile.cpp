#include "fontfolder/CheckedCacheFile.h"

#include "collection/CollectionFile.h"
#include "fontfolder/FontFolderLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr auto kHash = QCryptographicHash::Sha256;

} // namespace

std::optional<QByteArray> readCheckedCacheFile(const QString& file, const QByteArray& firstLine,
                                               qint64 maxBytes) {
    const auto ignored = [&file](const QString& why) -> std::optional<QByteArray> {
        qCInfo(lcFontFolder).noquote() << "cache file" << file << "ignored:" << why;
        return std::nullopt;
    };
    CollectionFile in(file);
    if (!in.openForReading()) {
        if (in.status() == CollectionFile::Status::Missing)
            return std::nullopt;
        return ignored(in.problem());
    }
    if (in.size() > maxBytes)
        return ignored(QStringLiteral("too large"));
    const QByteArray bytes = in.read(maxBytes + 1);
    const qsizetype hashSize = QCryptographicHash::hashLength(kHash);
    if (bytes.size() < firstLine.size() + hashSize || !bytes.startsWith(firstLine))
        return ignored(QStringLiteral("not a cache of this program"));
    const QByteArrayView checked = QByteArrayView(bytes).first(bytes.size() - hashSize);
    if (QCryptographicHash::hash(checked, kHash) != bytes.right(hashSize))
        return ignored(QStringLiteral("damaged"));
    return checked.sliced(firstLine.size()).toByteArray();
}

bool writeCheckedCacheFile(const QString& file, const QByteArray& firstLine, const QByteArray& body) {
    QCryptographicHash hash(kHash);
    hash.addData(firstLine);
    hash.addData(body);
    const QByteArray sum = hash.result();
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        qCWarning(lcFontFolder) << "cannot make the folder of the cache file" << file;
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(firstLine) != firstLine.size() ||
        out.write(body) != body.size() || out.write(sum) != sum.size() || !out.commit()) {
        qCWarning(lcFontFolder) << "cannot write the cache file" << file << out.errorString();
        return false;
    }
    return true;
}
