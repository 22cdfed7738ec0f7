#pragma once
// Decoded pictures for surfaces, shared by every layer of the process. Pictures are decoded at the
// size they are drawn at, on the thread pool, and kept in a least-recently-used cache with a byte
// budget, so memory follows what is on screen and near it rather than the whole collection. A file
// that is missing or undecodable is remembered as such and not read again.
//
// Lives on the GUI thread; the decoding jobs hand their result back to it.

#include <QCache>
#include <QHash>
#include <QImage>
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
    // Starts decoding if the picture is neither cached nor on its way (prefetch).
    void request(const QString& path, QSize size, TLayer3D* waiter = nullptr);
    // Decodes on the calling thread when not cached (tests, and pictures needed right now).
    QImage loadNow(const QString& path, QSize size);

    // The file decoded at `size` (its own size when `size` is empty); null on any failure.
    // Thread-safe.
    static QImage decode(const QString& path, QSize size);

    void setCacheBudget(qint64 bytes);
    qint64 cacheBudget() const { return qint64(fCache.maxCost()) * 1024; }
    qint64 cachedBytes() const { return qint64(fCache.totalCost()) * 1024; }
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

    QCache<QString, QImage> fCache; // cost in KiB
    QSet<QString> fFailed;
    QHash<QString, QList<QPointer<TLayer3D>>> fPending;
    QThreadPool fPool;
};
