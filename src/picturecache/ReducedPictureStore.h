#pragma once
// The reduced pictures of one collection kept in the user's cache between runs, so that a long
// move finds every stand-in at once from the first frame on, on any machine, instead of decoding
// hundreds a second while the renderer needs the same cores.
//
// open() names the collection and its pictures. In the background it reads the catalogue's hash,
// maps the collection's file (ReducedPictureFile.h) when it was made for that catalogue and size,
// and from then on the reduced picture cache asks it (PictureCache::Kept) before it decodes
// anything; an entry counts only while its picture file has the size and modification time it had
// when it was made, and its pixels their checksum. Then, at the lowest priority the system has (it
// runs only on cores nothing else wants), it looks at every picture file and, when one changed, is
// new or missing from the file, or there is no usable file, builds a new one (keeping the entries
// that are still right) and uses that. Until then a first open behaves as without it. A file that
// cannot be written (a full disk, a folder without rights) leaves the program as it is, without
// the file; nothing of it is ever waited for on the GUI thread, and it never keeps the program
// from ending.
//
// The files: QStandardPaths::GenericCacheLocation + "/lettrino/reduced-pictures/", one per
// collection (named by a hash of its folder), each within a byte bound; only the most recently
// written few are kept.

#include "picturecache/PictureCache.h"
#include "picturecache/ReducedPictureFile.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct ReducedPictureRequest {
    QString collection; // the collection's folder: names its file
    QString catalogue;  // the catalogue file: its bytes key the file
    QSize askedSize;    // the size the pictures are asked for at in the reduced cache
    int count = 0;
    // Picture i's file (0 <= i < count). Called on a background thread, so it must be thread-safe.
    std::function<QString(int)> pictureFile;
    // For pictures drawn rather than read (named by keys, not files): how one is made and what
    // says that it changed (the stamp of the file it is drawn from). Empty: decodePicture() and
    // pictureStampOf(). Called on background threads, and the stamp on the GUI thread as well.
    std::function<QImage(const QString&, QSize)> decode;
    std::function<PictureStamp(const QString&)> stamp;
};

class ReducedPictureStore : public QObject, public PictureCache::Kept {
    Q_OBJECT
public:
    // The bound of one collection's file, and how many collections' files are kept.
    static constexpr qint64 kMaxFileBytes = 256ll * 1024 * 1024;
    static constexpr int kKeptFiles = 4;

    explicit ReducedPictureStore(QObject* parent = nullptr);
    ~ReducedPictureStore() override;

    // Starts with the collection's pictures (any collection opened before is let go).
    void open(const ReducedPictureRequest& request);
    // The folder the files are kept in.
    static QString folder();

    // PictureCache::Kept (GUI thread).
    std::optional<PictureCache::Lookup> find(const QString& path, QSize size) override;
    bool holds(const QString& path, QSize size) const override;
    Reading reading(const QString& path, QSize size) const override;

    // Whether a file is in use, and how many pictures it holds.
    bool isInUse() const { return bool(fFile); }
    int keptCount() const { return fFile ? fFile->count() : 0; }
    // Whether the background work for the last open() has ended (loaded, checked, built if needed).
    bool isSettled() const { return fSettled; }

Q_SIGNALS:
    // A file is in use from now on (the one there was, or one just built).
    void fileInUse();
    // The background work for the last open() has ended; `built` when it wrote a new file, with
    // the time the build took.
    void settled(bool built, qint64 buildNs);

private:
    struct Job;
    // On the GUI thread, from the background job of generation `generation`.
    void useFile(quint64 generation, std::shared_ptr<const ReducedPictureFile> file);
    void jobEnded(quint64 generation, bool built, qint64 buildNs);
    // The background work (a thread of its own).
    static void run(std::shared_ptr<Job> job);

    // Entry `index` of `file` when its picture is still as it was (looked at unless `stamp` is
    // empty) and its pixels whole: Ready or Failed; nothing when it is not to be used. Any thread.
    static std::optional<PictureCache::Lookup>
    readEntry(const ReducedPictureFile& file, int index, const QString& path,
              const std::function<PictureStamp(const QString&)>& stamp);

    std::shared_ptr<Job> fJob;
    quint64 fGeneration = 0;
    QSize fAskedSize;
    std::function<PictureStamp(const QString&)> fStamp;
    std::shared_ptr<const ReducedPictureFile> fFile;
    // Per entry of the file in use: not looked at yet, right, or not to be used.
    enum class Checked : quint8 { Not, Right, Wrong };
    std::vector<Checked> fChecked;
    bool fSettled = false;
};
