#pragma once
// A file of reduced pictures kept between runs: for each picture file its path, the size and
// modification time the file had when its reduced picture was made, and the reduced picture's
// pixels (or that the file could not be read); with the key of what it was made for (a hash of the
// collection's catalogue and the size the pictures were asked for at) and the size they are kept
// at (smaller when the collection's pictures would not fit the file's bound otherwise).
//
// Opening it reads its trailer and its index in one go and checks the index's checksum, not its
// pixels, whatever the number of pictures (the system is asked to read the pixels into its own
// cache meanwhile); a picture's pixels are read when it is asked for, and checked against a
// checksum of their own then. So a file of 10,000 pictures costs the program the memory of its
// index, not of its pictures, and a file cut short underneath gives short reads, never a crash. A file that
// is not ours, of another key or version, truncated, or whose index does not match its checksum, is not
// opened. Written whole under a temporary name (QSaveFile) and renamed over the old one, so that a reader, a
// second copy of the program or a crash never leaves half a file in its place.
//
// Layout (the machine's byte order, which the magic tells): the pixels of each picture, 16-byte
// aligned, then the index (one record per picture, sorted by a hash of its path), then the paths
// (UTF-16), then a trailer of fixed size with the key, the counts (those kept and those the bound
// left out), the offsets and the checksum.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QFile;
class QSaveFile;

// What a file of reduced pictures was made for.
struct ReducedPictureKey {
    QByteArray catalogue; // a hash of the collection's catalogue, 20 bytes
    QSize askedSize;      // the size the pictures are asked for at
    bool operator==(const ReducedPictureKey&) const = default;
};

// A picture file's size and modification time: a picture whose file changed is read again.
struct PictureStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const PictureStamp&) const = default;
};
// The stamp of a file as it is now (size -1 when it is missing or no regular file).
PictureStamp pictureStampOf(const QString& path);

class ReducedPictureFile {
public:
    ~ReducedPictureFile();
    ReducedPictureFile(const ReducedPictureFile&) = delete;
    ReducedPictureFile& operator=(const ReducedPictureFile&) = delete;

    // The file at `path` mapped, when it is one of ours made for `key`; else null, with the reason
    // in `whyNot` when given (a missing file gives no reason).
    static std::shared_ptr<const ReducedPictureFile> open(const QString& path, const ReducedPictureKey& key,
                                                          QString* whyNot = nullptr);

    int count() const { return int(fCount); }
    // How many pictures of its collection the byte bound left out.
    int leftOut() const { return fLeftOut; }
    // The size the pictures are kept at.
    QSize keptSize() const { return fKeptSize; }

    struct Entry {
        PictureStamp stamp;   // of the picture file when its reduced picture was made
        QImage image;         // the reduced picture; null when the file could not be read then
        bool damaged = false; // its pixels cannot be read or do not match their checksum
    };
    // The entry of a picture file, looked up by its path; nothing when the file has none.
    std::optional<int> indexOf(const QString& picturePath) const;
    // Entry i (0 <= i < count()) with its pixels read and checked. Thread-safe.
    Entry entryAt(int i) const;
    // Its stamp alone, without reading the pixels.
    PictureStamp stampAt(int i) const;
    QString pathAt(int i) const;

private:
    struct Record;
    ReducedPictureFile() = default;
    Record record(int i) const;
    QString nameOf(const Record& record) const;
    bool pixelsInBounds(const Record& record) const;

    std::unique_ptr<QFile> fFile;
    QByteArray fIndex; // the index, the paths and the trailer
    qint64 fBytes = 0;
    quint32 fCount = 0;
    int fLeftOut = 0;
    QSize fKeptSize;
    quint64 fIndexOffset = 0;
    quint64 fNamesOffset = 0;
    quint64 fNameUnits = 0;
};

// Writes a file of reduced pictures: add() every picture (in any order), then commit(). Nothing
// replaces the old file unless commit() succeeds; a write that fails (a full disk) leaves the old
// file as it was and makes every later call fail. Pictures beyond the byte bound are left out.
class ReducedPictureWriter {
public:
    ReducedPictureWriter(const QString& path, const ReducedPictureKey& key, QSize keptSize, qint64 maxBytes);
    ~ReducedPictureWriter();
    ReducedPictureWriter(const ReducedPictureWriter&) = delete;
    ReducedPictureWriter& operator=(const ReducedPictureWriter&) = delete;

    // Whether the file could be begun and nothing has failed since.
    bool isOk() const { return fOk; }
    // Adds a picture: `image` brought to the kept size (null: the file cannot be read). False when
    // it was left out: over the bound, or after a failure.
    bool add(const QString& picturePath, const PictureStamp& stamp, const QImage& image);
    // Writes the index and the trailer and renames the file into place.
    bool commit();
    QString errorString() const { return fError; }

private:
    struct Pending;
    void fail();
    bool writeAll(const char* data, qint64 size);

    std::unique_ptr<QSaveFile> fFile;
    ReducedPictureKey fKey;
    QSize fKeptSize;
    qint64 fMaxBytes = 0;
    qint64 fWritten = 0;
    int fLeftOut = 0;
    bool fOk = false;
    QString fError;
    std::vector<Pending> fPending;
};

// The size a collection of `count` pictures asked for at `asked` is kept at within `maxBytes`: the
// asked size, or as much smaller (both sides alike) as it takes for the pictures at 16 bits a
// pixel to fit.
QSize reducedKeptSize(QSize asked, int count, qint64 maxBytes);
// How a reduced picture is kept: 16 bits a pixel when it is opaque, premultiplied ARGB otherwise.
QImage keptForm(const QImage& image, QSize keptSize);
