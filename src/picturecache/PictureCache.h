#pragma once
// Decoded pictures, shared by whatever draws pictures from files (scene surfaces, item views); the
// program's caches are made by the application and handed down (PictureCaches.h). Pictures are
// decoded at the size they are drawn at, on a few threads of their own, and kept in a
// least-recently-used cache with a byte budget, so memory follows what is on screen and near it
// rather than the whole collection. A file that is missing or undecodable is
// remembered as such and not read again.
//
// Requests wait in a queue of their own and go to the decoders in the order they are needed: a
// picture someone waits for (or asked for now) first, then pictures read ahead, soonest needed
// first. A read-ahead request that nobody waits for and whose time has passed by more than a few
// frames is dropped unread (what it was read for has gone by).
//
// Whoever waits for a picture gives a context object and a callback: the callback runs on the GUI
// thread once the picture has arrived (decoded or found unreadable), once per arrival however
// often the picture was asked for by that context meanwhile, and never after the context has been
// destroyed. Read-ahead times come with the caller's clock reading, so the cache keeps no clock of
// its own; every caller of one cache uses the same monotonic clock.
//
// Lives on the GUI thread (as do the waiters' contexts); the decoding jobs hand their result back
// to it. The cache never waits long for its decoders: when it goes, the pictures not begun are
// dropped, and a decoder still busy after a moment is left to finish on its own and finds the
// cache gone, so that no picture file, however slow to read, can keep the program from ending.
//
// A picture is brought to the size asked for in one of two ways: scaled to it (covers, which all
// take the first picture's size), or kept at its own pixel size and cut to at most that size from
// its top-left corner (tiles, which never scale and show only what fits). A cut picture costs no
// more memory than the tile it is drawn in, whatever the file holds.
//
// From an item view's delegate, for instance:
//   paint():   fetch(path, tileSize, Fit::Cut, {view->viewport(), [view, row = QPersistentModelIndex(index)]
//              { if (row.isValid()) view->update(row); }})
//              draws the picture when Ready, the tile without it when Pending or Failed;
//   on scroll: requestAhead() for the rows about to come in, with the time each will be needed on
//              the view's clock;
//   set-up:    setCacheBudget() for the rows on screen and a few screens around them.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class PictureCache : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Pending, Failed };
    // Scale: the picture scaled to the size (its own size when the size is empty). Cut: the
    // picture at its own size, cut to at most the size from its top-left corner.
    enum class Fit { Scale, Cut };

    // What fetch() found: Ready with the picture, Failed (the file cannot be read; image null), or
    // Pending (being decoded; image null).
    struct Lookup {
        State state = State::Failed;
        QImage image;
    };

    // Who to tell when a picture has arrived. A waiter without a context is not kept. A context
    // waits once per picture: asking again before the picture arrives replaces its callback.
    struct Waiter {
        QObject* context = nullptr;
        std::function<void()> onArrival;
    };

    // When a picture read ahead will be needed, and the time it is now, on the caller's clock in
    // nanoseconds.
    struct ReadAheadTime {
        qint64 neededAtNs = 0;
        qint64 nowNs = 0;
    };

    // Turns a file into a picture of a size (its own size when the size is empty; null when the
    // file cannot be read). Runs on the decoding threads, so it must be thread-safe.
    using Decoder = std::function<QImage(const QString& path, QSize size)>;

    // Pictures made before and kept elsewhere (the reduced pictures of a collection, kept between
    // runs): asked on the GUI thread, before a picture scaled to a size is queued for decoding;
    // what they give goes into the cache as a decoded picture would, and is never decoded.
    class Kept {
    public:
        // Ready with the picture, Failed when its file is known not to be readable, nothing when
        // it is not kept.
        virtual std::optional<Lookup> find(const QString& path, QSize size) = 0;
        // Whether find() is expected to give the picture (it is kept and not known to be out of
        // date), told without reading anything.
        virtual bool holds(const QString& path, QSize size) const = 0;
        // find()'s reading of a picture it holds, made without reading anything, to run later on
        // another thread (what it reads stays valid whatever the holder does meanwhile); empty
        // when holds() says no. It gives nothing when the picture turns out not to be usable.
        using Reading = std::function<std::optional<Lookup>()>;
        virtual Reading reading(const QString& path, QSize size) const = 0;

    protected:
        ~Kept() = default;
    };
    // `kept` outlives the cache or is unset first (nullptr).
    void setKept(Kept* kept) { fKept = kept; }

    // A cache that decodes with decodePicture() on a few threads.
    explicit PictureCache(QObject* parent = nullptr);
    // The number of decoding threads a cache has unless told otherwise.
    static int defaultThreads();
    // A cache with its own decoding step and number of decoding threads (at least 1).
    PictureCache(Decoder decoder, int threads, QObject* parent = nullptr);
    ~PictureCache() override;

    // Looks the picture up. When it is pending, it is queued as needed now and `waiter` is told on
    // its arrival.
    Lookup fetch(const QString& path, QSize size, Fit fit, Waiter waiter);
    Lookup fetch(const QString& path, QSize size, Waiter waiter) {
        return fetch(path, size, Fit::Scale, std::move(waiter));
    }
    Lookup fetch(const QString& path, QSize size) { return fetch(path, size, Fit::Scale, Waiter{}); }
    // Starts decoding if the picture is neither cached nor on its way (prefetch), ahead of every
    // read-ahead request.
    void request(const QString& path, QSize size, Fit fit, Waiter waiter);
    void request(const QString& path, QSize size, Waiter waiter) {
        request(path, size, Fit::Scale, std::move(waiter));
    }
    void request(const QString& path, QSize size) { request(path, size, Fit::Scale, Waiter{}); }
    // Queues decoding of a picture that will be needed at `when.neededAtNs`; a later call for the
    // same picture moves it to its new time. `when.nowNs` decides which read-ahead has gone by.
    // Pictures the kept ones hold are read from there at once when needed within the next few
    // frames, else by a thread of their own, soonest needed first (then at once all the same
    // when they are asked for as needed soon or now before that thread has read them).
    void requestAhead(const QString& path, QSize size, Fit fit, ReadAheadTime when);
    void requestAhead(const QString& path, QSize size, ReadAheadTime when) {
        requestAhead(path, size, Fit::Scale, when);
    }
    // Decodes on the calling thread when not cached (tests, and pictures needed right now).
    QImage loadNow(const QString& path, QSize size);
    // Looks the picture up without asking for it: Ready or Failed as fetch() would say, Pending
    // when it is neither (whether or not it is on its way).
    Lookup peek(const QString& path, QSize size);

    void setCacheBudget(qint64 bytes);
    qint64 cacheBudget() const { return qint64(fCache.maxCost()) * 1024; }
    qint64 cachedBytes() const { return qint64(fCache.totalCost()) * 1024; }
    // Pictures queued or being decoded.
    int pendingCount() const { return int(fPending.size()); }
    // Forgets every cached picture and failure (files changed on disk; tests).
    void clear();

Q_SIGNALS:
    // A background decode has finished (whatever its outcome), after its waiters were told.
    void pictureArrived(const QString& path);

private:
    struct LiveWaiter {
        QPointer<QObject> context;
        std::function<void()> onArrival;
    };
    struct Pending {
        QList<LiveWaiter> waiters;
        qint64 neededAtNs = 0;
        bool kept = false; // read from the kept pictures by their thread
    };
    struct Job {
        QString path;
        QSize size;
        Fit fit = Fit::Scale;
        qint64 neededAtNs = 0;
        // Set: read from the kept pictures (decoded when that gives nothing).
        Kept::Reading kept;
    };

    // What the decoding threads share with the cache; each decoder holds it while it runs.
    struct DecodeQueue;

    static QString keyOf(const QString& path, QSize size, Fit fit);
    // The decoding step with the fit applied, or the kept picture's reading; runs on the
    // decoding threads.
    static QImage decode(const Decoder& decoder, const Job& job);
    // Moves a pending picture's job to a new time.
    void moveTo(const QString& key, Pending& pending, qint64 neededAtNs);
    // Takes a kept picture's job that its thread has not begun out of its queue, and its waiters
    // out of the pending ones, and tells them (it was read at once).
    void readAtOnce(const QString& key);
    void insert(const QString& key, const QImage& image);
    // The picture from the kept ones (then in the cache), when they have it.
    std::optional<Lookup> fromKept(const QString& key, const QString& path, QSize size, Fit fit);
    void finished(const QString& key, const QString& path, const QImage& image);
    // Queues a picture for the given time or moves a queued one to it; false when it is cached or
    // known to fail, so that there is nothing to wait for.
    bool schedule(const QString& key, const Job& job, qint64 nowNs);
    void addWaiter(const QString& key, Waiter waiter);
    // Adds a decoding job for a picture not yet pending.
    void enqueue(const QString& key, const Job& job);
    // A decoding thread, taking the soonest needed job until none is left or the cache is gone.
    static void runDecoder(std::shared_ptr<DecodeQueue> queue);
    // Drops read-ahead jobs whose time has passed and that nobody waits for.
    void dropStale(qint64 nowNs);

    QCache<QString, QImage> fCache; // cost in KiB
    QSet<QString> fFailed;
    QHash<QString, Pending> fPending; // queued or decoding; GUI thread only
    // The jobs not taken yet (a short list: what is on screen and the read-ahead), shared with the
    // decoders.
    std::shared_ptr<DecodeQueue> fQueue;
    // Likewise the reads of kept pictures: a thread of their own, so that they never wait behind
    // decodes (a read takes a fraction of a decode).
    std::shared_ptr<DecodeQueue> fKeptQueue;
    std::optional<qint64> fLastPruneNs; // when read-ahead was last pruned
    Kept* fKept = nullptr;
    // Kept pictures read ahead that are needed within so long are read at once, before the
    // frame that asks paints; the others by their thread.
    static constexpr qint64 kKeptSoonNs = 50'000'000;
};
