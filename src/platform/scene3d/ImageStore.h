#pragma once
// Decoded pictures for surfaces, shared by every layer of the process. Pictures are decoded at the
// size they are drawn at, on the thread pool, and kept in a least-recently-used cache with a byte
// budget, so memory follows what is on screen and near it rather than the whole collection. A file
// that is missing or undecodable is remembered as such and not read again.
//
// Requests wait in a queue of their own and go to the decoders in the order they are needed: a
// picture a surface is waiting for first, then pictures read ahead by the time they will be needed.
// A read-ahead request that nobody waited for and whose time has passed is dropped unread (the
// cover it was for has gone by).
//
// Lives on the GUI thread; the decoding jobs hand their result back to it.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

class TLayer3D;

class TImageStore : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Pending, Failed };

    // The store of the running application (created on first use, freed with the application).
    static TImageStore* instance();

    // Looks the picture up. Ready: `*out` holds it. Failed: the file cannot be read (`*out` null).
    // Pending: it is being decoded; `waiter` (if not null) has its surface invalidated on arrival.
    State fetch(const QString& path, QSize size, TLayer3D* waiter, QImage* out);
    // Starts decoding if the picture is neither cached nor on its way (prefetch), ahead of every
    // read-ahead request.
    void request(const QString& path, QSize size, TLayer3D* waiter = nullptr);
    // Queues decoding of a picture that will be needed at `neededAtNs` (the animator's clock);
    // a later call for the same picture moves it to its new time.
    void requestAhead(const QString& path, QSize size, qint64 neededAtNs);
    // Decodes on the calling thread when not cached (tests, and pictures needed right now).
    QImage loadNow(const QString& path, QSize size);

    // The file decoded at `size` (its own size when `size` is empty); null on any failure.
    // Thread-safe.
    static QImage decode(const QString& path, QSize size);

    void setCacheBudget(qint64 bytes);
    qint64 cacheBudget() const { return qint64(fCache.maxCost()) * 1024; }
    qint64 cachedBytes() const { return qint64(fCache.totalCost()) * 1024; }
    // Pictures queued or being decoded.
    int pendingCount() const { return int(fPending.size()); }
    // Forgets every cached picture and failure (files changed on disk; tests).
    void clear();

Q_SIGNALS:
    // A background decode has finished (whatever its outcome).
    void pictureArrived(const QString& path);

private:
    explicit TImageStore(QObject* parent);
    ~TImageStore() override;
    static QString keyOf(const QString& path, QSize size);
    void insert(const QString& key, const QImage& image);
    void finished(const QString& key, const QString& path, const QImage& image);
    // Queues a picture for the given time or moves a queued one to it; false when it is cached or
    // known to fail, so that there is nothing to wait for.
    bool schedule(const QString& path, QSize size, qint64 neededAtNs);
    // Adds a decoding job for a picture not yet pending.
    void enqueue(const QString& key, const QString& path, QSize size, qint64 neededAtNs);
    // Decoding threads, each taking the soonest needed job until none is left.
    void runDecoder();
    // Drops read-ahead jobs whose time has passed and that no surface waits for.
    void dropStale();

    struct Pending {
        QList<QPointer<TLayer3D>> waiters;
        qint64 neededAtNs = 0;
    };
    struct Job {
        QString path;
        QSize size;
        qint64 neededAtNs = 0;
    };
    QCache<QString, QImage> fCache; // cost in KiB
    QSet<QString> fFailed;
    QHash<QString, Pending> fPending; // queued or decoding; GUI thread only
    // Shared with the decoders: the jobs not taken yet (a short list: what is on screen and the
    // read-ahead), and how many decoders run.
    mutable QMutex fQueueLock;
    QHash<QString, Job> fQueue;
    int fDecoders = 0;
    qint64 fLastPruneNs = 0;
    QThreadPool fPool;
};
