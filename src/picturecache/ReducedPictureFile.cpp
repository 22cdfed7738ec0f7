#include "picturecache/ReducedPictureFile.h"

#include "collection/CollectionFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

constexpr char kMagic[8] = {'L', 't', 'r', 'R', 'e', 'd', 'u', 'c'};
constexpr quint32 kVersion = 1;
constexpr quint32 kByteOrder = 0x01020304;
constexpr qint64 kAlignment = 16;

enum class Stored : quint32 { Unreadable = 0, Rgb16 = 1, Argb32Premultiplied = 2 };

quint64 pathHash(const QString& path) {
    // FNV-1a over the path's UTF-16 units: stable across runs, unlike qHash's seed.
    quint64 h = 0xcbf29ce484222325ull;
    for (const QChar c : path) {
        h = (h ^ c.unicode()) * 0x100000001b3ull;
    }
    return h;
}

// A checksum for finding damage (not forgery): eight bytes at a time.
// Reads exactly `size` bytes at `offset`; thread-safe (no file position).
bool readAt(int fd, void* data, qint64 size, qint64 offset) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::pread(fd, at, std::size_t(size), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= got;
        offset += got;
    }
    return true;
}

quint64 checksum(const uchar* data, qint64 size) {
    quint64 h = 0x9e3779b97f4a7c15ull ^ quint64(size);
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word = 0;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}

qint64 strideOf(int width, Stored stored) {
    const qint64 bytes = stored == Stored::Rgb16 ? 2 : 4;
    return (qint64(width) * bytes + 3) / 4 * 4;
}

QImage::Format formatOf(Stored stored) {
    return stored == Stored::Rgb16 ? QImage::Format_RGB16 : QImage::Format_ARGB32_Premultiplied;
}

// The record of a picture as the index holds it.
struct IndexRecord {
    quint64 pathHash = 0;
    quint64 nameOffset = 0; // in UTF-16 units from the paths' start
    quint32 nameUnits = 0;
    quint32 stored = 0;
    qint64 fileSize = 0;
    qint64 modifiedNs = 0;
    quint64 pixelsOffset = 0;
    quint64 pixelsChecksum = 0;
};
static_assert(sizeof(IndexRecord) == 56);

struct Trailer {
    char magic[8] = {};
    quint32 version = 0;
    quint32 count = 0;
    quint32 keptWidth = 0;
    quint32 keptHeight = 0;
    quint32 askedWidth = 0;
    quint32 askedHeight = 0;
    char catalogue[20] = {};
    quint32 byteOrder = 0;
    quint32 leftOut = 0; // pictures the bound left out
    quint32 reserved = 0;
    quint64 indexOffset = 0;
    quint64 namesOffset = 0;
    quint64 nameUnits = 0;
    quint64 fileBytes = 0;
    quint64 indexChecksum = 0; // over the index, the paths and the trailer before this field
};
static_assert(sizeof(Trailer) == 104);

} // namespace

struct ReducedPictureFile::Record : IndexRecord {};

PictureStamp pictureStampOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

QSize reducedKeptSize(QSize asked, int count, qint64 maxBytes) {
    if (asked.isEmpty() || count <= 0)
        return asked;
    // What the index and the paths take, roughly, then the pixels at 16 bits.
    const qint64 perPicture = (maxBytes - qint64(sizeof(Trailer))) / count - 56 - 256;
    const qint64 pixels = std::max<qint64>(perPicture, 0) / 2;
    const qint64 askedPixels = qint64(asked.width()) * asked.height();
    if (askedPixels <= pixels)
        return asked;
    const double scale = std::sqrt(double(pixels) / double(askedPixels));
    return {std::max(1, int(asked.width() * scale)), std::max(1, int(asked.height() * scale))};
}

QImage keptForm(const QImage& image, QSize keptSize) {
    if (image.isNull())
        return {};
    QImage kept = image.size() == keptSize
                      ? image
                      : image.scaled(keptSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    kept = kept.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kept.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
        for (int x = 0; x < kept.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return kept;
        }
    }
    return kept.convertToFormat(QImage::Format_RGB16);
}

// ---- reading ------------------------------------------------------------------------------------

ReducedPictureFile::~ReducedPictureFile() = default;

std::shared_ptr<const ReducedPictureFile>
ReducedPictureFile::open(const QString& path, const ReducedPictureKey& key, QString* whyNot) {
    const auto refuse = [whyNot](const QString& why) {
        if (whyNot)
            *whyNot = why;
        return std::shared_ptr<const ReducedPictureFile>();
    };
    auto file = std::make_unique<CollectionFile>(path);
    if (!file->openForReading()) {
        if (file->status() == CollectionFile::Status::Missing)
            return refuse({});
        return refuse(file->problem());
    }
    const qint64 bytes = file->size();
    if (bytes < qint64(sizeof(Trailer)))
        return refuse(QStringLiteral("truncated"));
    Trailer trailer;
    if (!readAt(file->handle(), &trailer, sizeof(Trailer), bytes - qint64(sizeof(Trailer))))
        return refuse(QStringLiteral("cannot be read"));
    if (std::memcmp(trailer.magic, kMagic, sizeof(kMagic)) != 0 || trailer.byteOrder != kByteOrder)
        return refuse(QStringLiteral("not a file of reduced pictures of this program"));
    if (trailer.version != kVersion)
        return refuse(QStringLiteral("written by another version"));
    if (trailer.fileBytes != quint64(bytes))
        return refuse(QStringLiteral("truncated"));
    const quint64 indexBytes = quint64(trailer.count) * sizeof(IndexRecord);
    const quint64 trailerAt = quint64(bytes) - sizeof(Trailer);
    if (trailer.indexOffset % 8 != 0 || trailer.indexOffset > trailerAt ||
        indexBytes > trailerAt - trailer.indexOffset ||
        trailer.namesOffset != trailer.indexOffset + indexBytes ||
        trailer.nameUnits > (trailerAt - trailer.namesOffset) / 2 ||
        trailer.namesOffset + trailer.nameUnits * 2 != trailerAt)
        return refuse(QStringLiteral("damaged"));
    // The index and the paths in one read (the pixels are read when they are asked for).
    QByteArray index(qsizetype(trailerAt - trailer.indexOffset) + qsizetype(sizeof(Trailer)),
                     Qt::Uninitialized);
    if (!readAt(file->handle(), index.data(), index.size(), qint64(trailer.indexOffset)))
        return refuse(QStringLiteral("cannot be read"));
    const qint64 checked = qint64(trailerAt - trailer.indexOffset) + qint64(offsetof(Trailer, indexChecksum));
    if (checksum(reinterpret_cast<const uchar*>(index.constData()), checked) != trailer.indexChecksum)
        return refuse(QStringLiteral("damaged"));
    const ReducedPictureKey made{QByteArray(trailer.catalogue, sizeof(trailer.catalogue)),
                                 QSize(int(trailer.askedWidth), int(trailer.askedHeight))};
    if (made != key)
        return refuse(QStringLiteral("made for another catalogue or size"));
    const QSize kept(int(trailer.keptWidth), int(trailer.keptHeight));
    if (kept.isEmpty() || kept.width() > key.askedSize.width() || kept.height() > key.askedSize.height())
        return refuse(QStringLiteral("damaged"));

    std::shared_ptr<ReducedPictureFile> opened(new ReducedPictureFile);
    // The pixels are likely to be wanted: the system reads them ahead into its own cache, which
    // costs the program no memory.
    ::posix_fadvise(file->handle(), 0, qint64(trailer.indexOffset), POSIX_FADV_WILLNEED);
    opened->fFile = std::move(file);
    opened->fIndex = std::move(index);
    opened->fBytes = bytes;
    opened->fCount = trailer.count;
    opened->fLeftOut = int(trailer.leftOut);
    opened->fKeptSize = kept;
    opened->fIndexOffset = trailer.indexOffset;
    opened->fNamesOffset = trailer.namesOffset;
    opened->fNameUnits = trailer.nameUnits;
    return opened;
}

ReducedPictureFile::Record ReducedPictureFile::record(int i) const {
    Record r;
    std::memcpy(static_cast<IndexRecord*>(&r), fIndex.constData() + quint64(i) * sizeof(IndexRecord),
                sizeof(IndexRecord));
    return r;
}

QString ReducedPictureFile::nameOf(const Record& r) const {
    if (r.nameOffset > fNameUnits || r.nameUnits > fNameUnits - r.nameOffset)
        return {};
    QString name(qsizetype(r.nameUnits), Qt::Uninitialized);
    std::memcpy(name.data(), fIndex.constData() + (fNamesOffset - fIndexOffset) + r.nameOffset * 2,
                std::size_t(r.nameUnits) * 2);
    return name;
}

bool ReducedPictureFile::pixelsInBounds(const Record& r) const {
    if (r.stored == quint32(Stored::Unreadable))
        return true;
    if (r.stored != quint32(Stored::Rgb16) && r.stored != quint32(Stored::Argb32Premultiplied))
        return false;
    const quint64 size = quint64(strideOf(fKeptSize.width(), Stored(r.stored))) * quint64(fKeptSize.height());
    return r.pixelsOffset % kAlignment == 0 && r.pixelsOffset <= fIndexOffset &&
           size <= fIndexOffset - r.pixelsOffset;
}

std::optional<int> ReducedPictureFile::indexOf(const QString& picturePath) const {
    const quint64 hash = pathHash(picturePath);
    int lo = 0;
    int hi = int(fCount);
    while (lo < hi) {
        const int m = lo + (hi - lo) / 2;
        if (record(m).pathHash < hash)
            lo = m + 1;
        else
            hi = m;
    }
    for (int i = lo; i < int(fCount); ++i) {
        const Record r = record(i);
        if (r.pathHash != hash)
            break;
        if (nameOf(r) == picturePath)
            return i;
    }
    return std::nullopt;
}

QString ReducedPictureFile::pathAt(int i) const {
    return nameOf(record(i));
}

PictureStamp ReducedPictureFile::stampAt(int i) const {
    const Record r = record(i);
    return {r.fileSize, r.modifiedNs};
}

ReducedPictureFile::Entry ReducedPictureFile::entryAt(int i) const {
    const Record r = record(i);
    Entry entry;
    entry.stamp = {r.fileSize, r.modifiedNs};
    if (!pixelsInBounds(r)) {
        entry.damaged = true;
        return entry;
    }
    if (r.stored == quint32(Stored::Unreadable)) {
        entry.damaged = r.pixelsChecksum != 0;
        return entry;
    }
    const Stored stored = Stored(r.stored);
    QImage image(fKeptSize, formatOf(stored));
    const qint64 size = strideOf(fKeptSize.width(), stored) * fKeptSize.height();
    if (image.isNull() || image.bytesPerLine() != strideOf(fKeptSize.width(), stored) ||
        !readAt(fFile->handle(), image.bits(), size, qint64(r.pixelsOffset)) ||
        checksum(image.constBits(), size) != r.pixelsChecksum) {
        entry.damaged = true;
        return entry;
    }
    entry.image = std::move(image);
    return entry;
}

// ---- writing ------------------------------------------------------------------------------------

struct ReducedPictureWriter::Pending {
    QString path;
    IndexRecord record;
};

ReducedPictureWriter::ReducedPictureWriter(const QString& path, const ReducedPictureKey& key, QSize keptSize,
                                           qint64 maxBytes)
    : fFile(std::make_unique<QSaveFile>(path)), fKey(key), fKeptSize(keptSize), fMaxBytes(maxBytes) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        fError = QStringLiteral("cannot make the folder ") + info.absolutePath();
        return;
    }
    if (!fFile->open(QIODevice::WriteOnly)) {
        fError = fFile->errorString();
        return;
    }
    // Only the user reads it: it tells which pictures their collections hold.
    fFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    fOk = true;
}

ReducedPictureWriter::~ReducedPictureWriter() {
    if (fFile->isOpen())
        fFile->cancelWriting();
}

void ReducedPictureWriter::fail() {
    if (!fOk)
        return;
    // Qt tells a short write as an unknown error; the system's reason is more use.
    const int error = errno;
    fOk = false;
    fError = QStringLiteral("cannot write %1: %2")
                 .arg(fFile->fileName(),
                      error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : fFile->errorString());
    if (fFile->isOpen())
        fFile->cancelWriting();
}

bool ReducedPictureWriter::writeAll(const char* data, qint64 size) {
    errno = 0;
    if (fFile->write(data, size) == size)
        return true;
    fail();
    return false;
}

bool ReducedPictureWriter::add(const QString& picturePath, const PictureStamp& stamp, const QImage& image) {
    if (!fOk)
        return false;
    Stored stored = Stored::Unreadable;
    if (!image.isNull()) {
        if (image.size() != fKeptSize)
            return false;
        if (image.format() == QImage::Format_RGB16)
            stored = Stored::Rgb16;
        else if (image.format() == QImage::Format_ARGB32_Premultiplied)
            stored = Stored::Argb32Premultiplied;
        else
            return false;
    }
    const qint64 stride = stored == Stored::Unreadable ? 0 : strideOf(fKeptSize.width(), stored);
    const qint64 pixels = stride * fKeptSize.height();
    const qint64 padding = (kAlignment - fWritten % kAlignment) % kAlignment;
    const qint64 indexAfter =
        qint64(fPending.size() + 1) * qint64(sizeof(IndexRecord)) + 2 * picturePath.size();
    if (fWritten + padding + pixels + indexAfter + qint64(sizeof(Trailer)) > fMaxBytes) {
        ++fLeftOut;
        return false;
    }
    IndexRecord record;
    record.pathHash = pathHash(picturePath);
    record.nameUnits = quint32(picturePath.size());
    record.stored = quint32(stored);
    record.fileSize = stamp.size;
    record.modifiedNs = stamp.modifiedNs;
    if (stored != Stored::Unreadable) {
        static const char zeros[kAlignment] = {};
        if (padding > 0 && !writeAll(zeros, padding))
            return false;
        fWritten += padding;
        record.pixelsOffset = quint64(fWritten);
        quint64 h = 0;
        if (image.bytesPerLine() == stride) {
            h = checksum(image.constBits(), pixels);
            if (!writeAll(reinterpret_cast<const char*>(image.constBits()), pixels))
                return false;
        } else {
            QByteArray lines(pixels, '\0');
            for (int y = 0; y < fKeptSize.height(); ++y)
                std::memcpy(lines.data() + y * stride, image.constScanLine(y), std::size_t(stride));
            h = checksum(reinterpret_cast<const uchar*>(lines.constData()), pixels);
            if (!writeAll(lines.constData(), pixels))
                return false;
        }
        record.pixelsChecksum = h;
        fWritten += pixels;
    }
    fPending.push_back(Pending{picturePath, record});
    return true;
}

bool ReducedPictureWriter::commit() {
    if (!fOk)
        return false;
    std::stable_sort(fPending.begin(), fPending.end(), [](const Pending& a, const Pending& b) {
        return a.record.pathHash < b.record.pathHash;
    });
    const qint64 padding = (8 - fWritten % 8) % 8;
    QByteArray tail(padding, '\0');
    const qint64 indexOffset = fWritten + padding;
    quint64 nameUnits = 0;
    for (Pending& p : fPending) {
        p.record.nameOffset = nameUnits;
        nameUnits += quint64(p.path.size());
        tail.append(reinterpret_cast<const char*>(&p.record), sizeof(IndexRecord));
    }
    for (const Pending& p : fPending)
        tail.append(reinterpret_cast<const char*>(p.path.constData()), p.path.size() * 2);
    Trailer trailer;
    std::memcpy(trailer.magic, kMagic, sizeof(kMagic));
    trailer.version = kVersion;
    trailer.count = quint32(fPending.size());
    trailer.keptWidth = quint32(fKeptSize.width());
    trailer.keptHeight = quint32(fKeptSize.height());
    trailer.askedWidth = quint32(fKey.askedSize.width());
    trailer.askedHeight = quint32(fKey.askedSize.height());
    std::memcpy(trailer.catalogue, fKey.catalogue.constData(),
                std::min<std::size_t>(sizeof(trailer.catalogue), std::size_t(fKey.catalogue.size())));
    trailer.byteOrder = kByteOrder;
    trailer.leftOut = quint32(fLeftOut);
    trailer.indexOffset = quint64(indexOffset);
    trailer.namesOffset = quint64(indexOffset) + fPending.size() * sizeof(IndexRecord);
    trailer.nameUnits = nameUnits;
    trailer.fileBytes = quint64(indexOffset) + quint64(tail.size() - padding) + sizeof(trailer);
    tail.append(reinterpret_cast<const char*>(&trailer), sizeof(trailer));
    const qint64 checked = qint64(tail.size() - padding) - qint64(sizeof(trailer.indexChecksum));
    trailer.indexChecksum = checksum(reinterpret_cast<const uchar*>(tail.constData()) + padding, checked);
    std::memcpy(tail.data() + tail.size() - sizeof(trailer.indexChecksum), &trailer.indexChecksum,
                sizeof(trailer.indexChecksum));
    if (!writeAll(tail.constData(), tail.size()))
        return false;
    errno = 0;
    if (!fFile->commit()) {
        fail();
        return false;
    }
    fOk = false; // done: nothing more to add
    return true;
}
