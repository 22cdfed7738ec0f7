// The picture cache: decoding real files, the order in which pictures are decoded, read-ahead that
// has gone by on the caller's clock, the waiters' callbacks (once per arrival, on the GUI thread,
// never for a destroyed context) and the byte budget.

#include "picturecache/PictureBudget.h"
#include "picturecache/PictureCache.h"
#include "picturecache/PictureCaches.h"
#include "support/TestCollection.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QSize kSize(16, 16); // 1 KiB decoded

// A decoder for names rather than files: it notes the order in which pictures are taken, holds
// every decode until the test opens it, and fails for names that begin with "missing".
class Gate {
public:
    PictureCache::Decoder decoder() {
        return [this](const QString& path, QSize size) { return decode(path, size); };
    }
    void open() {
        const QMutexLocker lock(&fLock);
        fOpen = true;
        fOpened.wakeAll();
    }
    QStringList taken() const {
        const QMutexLocker lock(&fLock);
        return fTaken;
    }
    bool isOpen() const {
        const QMutexLocker lock(&fLock);
        return fOpen;
    }
    // Decodes that have returned; counted last, so that the gate is not touched after.
    int returned() const { return fReturned; }

private:
    QImage decode(const QString& path, QSize size) {
        QImage image;
        {
            QMutexLocker lock(&fLock);
            fTaken.append(path);
            while (!fOpen)
                fOpened.wait(&fLock);
            if (!path.startsWith(QLatin1String("missing"))) {
                image = QImage(size.isEmpty() ? QSize(4, 4) : size, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::red);
            }
        }
        ++fReturned;
        return image;
    }

    mutable QMutex fLock;
    QWaitCondition fOpened;
    bool fOpen = false;
    QStringList fTaken;
    std::atomic<int> fReturned = 0;
};

// One decoding thread behind a gate, so that the test decides what waits in the queue. The gate
// opens before the cache goes, so that a failing test never leaves a decoder waiting.
struct GatedCache {
    explicit GatedCache(int threads = 1) : cache(std::make_unique<PictureCache>(gate.decoder(), threads)) {}
    ~GatedCache() {
        gate.open();
        cache.reset();
    }
    // Opens the gate and waits until nothing is queued or being decoded any more.
    bool drain() {
        gate.open();
        return QTest::qWaitFor([this] { return cache->pendingCount() == 0; }, 5000);
    }

    Gate gate;
    std::unique_ptr<PictureCache> cache;
};

// Counts the calls of a waiter's callback and notes the thread they came on.
struct Calls {
    PictureCache::Waiter waiter(QObject* context, int tag = 0) {
        return {context, [this, tag] {
                    ++count;
                    lastTag = tag;
                    threads.append(QThread::currentThread());
                }};
    }
    int count = 0;
    int lastTag = -1;
    QList<QThread*> threads;
};

} // namespace

class TestPictureCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesFiles_data();
    void decodesFiles();
    void unreadableFileIsReadOnce();
    void cutKeepsTheTopLeftAtItsOwnSize_data();
    void cutKeepsTheTopLeftAtItsOwnSize();

    void decodingOrder();
    void staleReadAhead_data();
    void staleReadAhead();

    void oneCallPerArrival();
    void destroyedWaiterIsNeverCalled_data();
    void destroyedWaiterIsNeverCalled();
    void cacheGoingAwayCallsNobody();
    void busyDecoderDoesNotHoldTheCache();

    void budgetKeepsRecentlyUsed();
    void oneBudgetForAll_data();
    void oneBudgetForAll();
    void picturesFitTheDrawLimit_data();
    void picturesFitTheDrawLimit();
};

void TestPictureCache::decodesFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("expected"); // empty: no picture

    QTest::newRow("png at its own size") << "a.png" << QSize() << QSize(30, 20);
    QTest::newRow("png squeezed") << "a.png" << QSize(15, 20) << QSize(15, 20);
    QTest::newRow("png stretched") << "a.png" << QSize(60, 10) << QSize(60, 10);
    QTest::newRow("bmp") << "a.bmp" << QSize(30, 20) << QSize(30, 20);
    QTest::newRow("missing file") << "none.png" << QSize(30, 20) << QSize();
    QTest::newRow("not a picture") << "text.png" << QSize(30, 20) << QSize();
    QTest::newRow("empty file") << "empty.png" << QSize(30, 20) << QSize();
    // Never waited on: the decoder would wait for a writer forever.
    QTest::newRow("FIFO") << "fifo.bmp" << QSize(30, 20) << QSize();
    QTest::newRow("header claims 60000 x 60000") << "bomb.png" << QSize(30, 20) << QSize();
    QTest::newRow("header claims 60000 x 60000, own size") << "bomb.png" << QSize() << QSize();
    QTest::newRow("truncated") << "cut.bmp" << QSize(30, 20) << QSize();
}

void TestPictureCache::decodesFiles() {
    QFETCH(QString, file);
    QFETCH(QSize, asked);
    QFETCH(QSize, expected);

    TestCollection dir;
    dir.writeImage(QStringLiteral("a.png"), QSize(30, 20), QColor(10, 120, 200));
    dir.writeImage(QStringLiteral("a.bmp"), QSize(30, 20), QColor(10, 120, 200));
    dir.writeFile(QStringLiteral("text.png"), "just some text\n");
    dir.writeFile(QStringLiteral("empty.png"), "");
    dir.makeFifo(QStringLiteral("fifo.bmp"));
    dir.writePictureClaiming(QStringLiteral("bomb.png"), QSize(60000, 60000));
    dir.writeImage(QStringLiteral("cut.bmp"), QSize(30, 20), QColor(10, 120, 200));
    dir.truncateFile(QStringLiteral("cut.bmp"), 1000);
    const QString path = dir.filePath(file);
    // Should a decoder wait on the FIFO all the same, a writer lets it go when the test ends, so
    // that the test fails rather than hangs.
    const auto releaseFifo = qScopeGuard([&] {
        const int fd = ::open(QFile::encodeName(dir.filePath(QStringLiteral("fifo.bmp"))).constData(),
                              O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    });

    // In the background, as a surface or a tile asks for it.
    PictureCache cache;
    QObject context;
    Calls calls;
    QCOMPARE(cache.fetch(path, asked, calls.waiter(&context)).state, PictureCache::State::Pending);
    QTRY_COMPARE(calls.count, 1);
    const PictureCache::Lookup found = cache.fetch(path, asked);
    if (expected.isEmpty()) {
        QCOMPARE(found.state, PictureCache::State::Failed);
        QVERIFY(found.image.isNull());
        return;
    }
    QCOMPARE(found.state, PictureCache::State::Ready);
    QCOMPARE(found.image.size(), expected);
    QCOMPARE(found.image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(found.image.pixel(expected.width() / 2, expected.height() / 2), qRgb(10, 120, 200));
}

void TestPictureCache::cutKeepsTheTopLeftAtItsOwnSize_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("narrower and lower") << QSize(10, 8) << QSize(10, 8);
    QTest::newRow("narrower, taller") << QSize(10, 100) << QSize(10, 20);
    QTest::newRow("larger both ways: own size") << QSize(100, 100) << QSize(30, 20);
    QTest::newRow("no size: own size") << QSize() << QSize(30, 20);
}

void TestPictureCache::cutKeepsTheTopLeftAtItsOwnSize() {
    QFETCH(QSize, asked);
    QFETCH(QSize, expected);

    // Blue with a red pixel at each corner: a cut keeps the top-left one in place, a scaled
    // picture of the same file is another entry.
    TestCollection dir;
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(QColor(10, 120, 200));
    for (const QPoint corner : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 19), QPoint(29, 19)})
        picture.setPixel(corner, qRgb(255, 0, 0));
    const QString path = dir.filePath(QStringLiteral("corners.png"));
    QVERIFY(picture.save(path));

    PictureCache cache;
    QObject context;
    Calls calls;
    QCOMPARE(cache.fetch(path, asked, PictureCache::Fit::Cut, calls.waiter(&context)).state,
             PictureCache::State::Pending);
    QTRY_COMPARE(calls.count, 1);
    const PictureCache::Lookup cut = cache.fetch(path, asked, PictureCache::Fit::Cut, {});
    QCOMPARE(cut.state, PictureCache::State::Ready);
    QCOMPARE(cut.image.size(), expected);
    QCOMPARE(cut.image.pixel(0, 0), qRgb(255, 0, 0));
    const QPoint farCorner(expected.width() - 1, expected.height() - 1);
    QCOMPARE(cut.image.pixel(farCorner), farCorner == QPoint(29, 19) ? qRgb(255, 0, 0) : qRgb(10, 120, 200));
    if (asked.isValid())
        QCOMPARE(cache.fetch(path, asked).state, PictureCache::State::Pending);
}

void TestPictureCache::unreadableFileIsReadOnce() {
    GatedCache g;
    QObject context;
    Calls calls;
    QCOMPARE(g.cache->fetch(QStringLiteral("missing"), kSize, calls.waiter(&context)).state,
             PictureCache::State::Pending);
    QVERIFY(g.drain());
    // Its waiter hears of it (a surface drawn without the picture is done waiting).
    QCOMPARE(calls.count, 1);
    QCOMPARE(g.cache->fetch(QStringLiteral("missing"), kSize).state, PictureCache::State::Failed);
    g.cache->request(QStringLiteral("missing"), kSize);
    g.cache->requestAhead(QStringLiteral("missing"), kSize, {2'000'000'000, 1'000'000'000});
    QVERIFY(g.cache->loadNow(QStringLiteral("missing"), kSize).isNull());
    QCOMPARE(g.cache->pendingCount(), 0);
    QCOMPARE(g.gate.taken(), QStringList{QStringLiteral("missing")});
    // Until the files may have changed.
    g.cache->clear();
    QCOMPARE(g.cache->fetch(QStringLiteral("missing"), kSize).state, PictureCache::State::Pending);
}

void TestPictureCache::decodingOrder() {
    GatedCache g;
    const qint64 now = 1'000'000'000;
    g.cache->request(QStringLiteral("busy"), kSize); // the decoder waits at the gate with it
    QTRY_COMPARE(g.gate.taken().size(), 1);
    g.cache->requestAhead(QStringLiteral("late"), kSize, {now + 300'000'000, now});
    g.cache->requestAhead(QStringLiteral("soon"), kSize, {now + 100'000'000, now});
    g.cache->requestAhead(QStringLiteral("moved"), kSize, {now + 50'000'000, now});
    g.cache->requestAhead(QStringLiteral("later"), kSize, {now + 200'000'000, now});
    // A later call moves a queued picture to its new time.
    g.cache->requestAhead(QStringLiteral("moved"), kSize, {now + 250'000'000, now});
    // A picture someone waits for goes before every read-ahead, asked for ahead before or not.
    QObject context;
    Calls calls;
    g.cache->fetch(QStringLiteral("shown"), kSize, calls.waiter(&context));
    g.cache->fetch(QStringLiteral("later"), kSize, calls.waiter(&context));
    // And stays so when the read-ahead comes by again.
    g.cache->requestAhead(QStringLiteral("later"), kSize, {now + 400'000'000, now});
    QCOMPARE(g.cache->pendingCount(), 6);
    QVERIFY(g.drain());
    const QStringList expected{QStringLiteral("busy"), QStringLiteral("shown"), QStringLiteral("later"),
                               QStringLiteral("soon"), QStringLiteral("moved"), QStringLiteral("late")};
    // The two wanted now may come in either order.
    QStringList taken = g.gate.taken();
    if (taken.size() > 2 && taken[1] == QLatin1String("later"))
        taken.swapItemsAt(1, 2);
    QCOMPARE(taken, expected);
    QCOMPARE(calls.count, 2);
}

void TestPictureCache::staleReadAhead_data() {
    // Read ahead while the decoder is busy: "a" for 1000 ms and "b" for 2000 ms, asked at 900 ms.
    // The next read-ahead, "c" for 3000 ms, comes at `nowMs`; what it finds gone by more than 60 ms
    // and nobody waits for is dropped unread.
    QTest::addColumn<int>("nowMs");
    QTest::addColumn<QString>("before"); // done before "c": "", "wait a" or "move a to 2500"
    QTest::addColumn<QStringList>("read");

    const QStringList all{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("before a's time") << 950 << QString() << all;
    QTest::newRow("a just past") << 1050 << QString() << all;
    QTest::newRow("a gone by") << 1061 << QString() << QStringList{QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("both gone by") << 2100 << QString() << QStringList{QStringLiteral("c")};
    QTest::newRow("a gone by but waited for")
        << 2100 << QStringLiteral("wait a") << QStringList{QStringLiteral("a"), QStringLiteral("c")};
    QTest::newRow("a moved later") << 2100 << QStringLiteral("move a to 2500")
                                   << QStringList{QStringLiteral("a"), QStringLiteral("c")};
}

void TestPictureCache::staleReadAhead() {
    QFETCH(int, nowMs);
    QFETCH(QString, before);
    QFETCH(QStringList, read);
    constexpr qint64 ms = 1'000'000;

    GatedCache g;
    g.cache->request(QStringLiteral("busy"), kSize);
    QTRY_COMPARE(g.gate.taken().size(), 1);
    g.cache->requestAhead(QStringLiteral("a"), kSize, {1000 * ms, 900 * ms});
    g.cache->requestAhead(QStringLiteral("b"), kSize, {2000 * ms, 900 * ms});
    QObject context;
    Calls calls;
    if (before == QLatin1String("wait a"))
        g.cache->fetch(QStringLiteral("a"), kSize, calls.waiter(&context));
    else if (before == QLatin1String("move a to 2500"))
        g.cache->requestAhead(QStringLiteral("a"), kSize, {2500 * ms, 950 * ms});
    g.cache->requestAhead(QStringLiteral("c"), kSize, {3000 * ms, nowMs * ms});
    QCOMPARE(g.cache->pendingCount(), 1 + int(read.size()));
    QVERIFY(g.drain());
    QCOMPARE(g.gate.taken(), QStringList{QStringLiteral("busy")} + read);
    // What was dropped is neither cached nor known to fail: asked for again, it is read.
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
        QCOMPARE(g.cache->fetch(name, kSize).state,
                 read.contains(name) ? PictureCache::State::Ready : PictureCache::State::Pending);
    }
}

void TestPictureCache::oneCallPerArrival() {
    GatedCache g;
    QObject repainted;
    QObject other;
    Calls first;
    Calls second;
    QSignalSpy arrived(g.cache.get(), &PictureCache::pictureArrived);
    // Asked again and again while it decodes, as a surface or a visible tile is painted on every
    // frame: the context is told once, by the callback it gave last.
    for (int tag = 1; tag <= 3; ++tag)
        QCOMPARE(g.cache->fetch(QStringLiteral("p"), kSize, first.waiter(&repainted, tag)).state,
                 PictureCache::State::Pending);
    g.cache->request(QStringLiteral("p"), kSize, second.waiter(&other));
    // Without a context there is nobody to tell.
    g.cache->fetch(QStringLiteral("p"), kSize,
                   {nullptr, [] { QFAIL("a waiter without a context was called"); }});
    QVERIFY(g.drain());
    QCOMPARE(arrived.size(), 1);
    QCOMPARE(first.count, 1);
    QCOMPARE(first.lastTag, 3);
    QCOMPARE(second.count, 1);
    QCOMPARE(first.threads, QList<QThread*>{QThread::currentThread()});
    QCOMPARE(second.threads, QList<QThread*>{QThread::currentThread()});

    // Ready now: nothing more to wait for, and nobody is called again.
    QCOMPARE(g.cache->fetch(QStringLiteral("p"), kSize, first.waiter(&repainted)).state,
             PictureCache::State::Ready);
    QCoreApplication::processEvents();
    QCOMPARE(first.count, 1);

    // A new arrival (the picture was forgotten) is told again, once.
    g.cache->clear();
    QCOMPARE(g.cache->fetch(QStringLiteral("p"), kSize, first.waiter(&repainted)).state,
             PictureCache::State::Pending);
    QTRY_COMPARE(g.cache->pendingCount(), 0);
    QCOMPARE(arrived.size(), 2);
    QCOMPARE(first.count, 2);
    QCOMPARE(second.count, 1);
}

void TestPictureCache::destroyedWaiterIsNeverCalled_data() {
    QTest::addColumn<bool>("byEarlierCallback");
    QTest::newRow("destroyed while decoding") << false;
    QTest::newRow("destroyed by an earlier waiter's callback") << true;
}

void TestPictureCache::destroyedWaiterIsNeverCalled() {
    QFETCH(bool, byEarlierCallback);
    GatedCache g;
    auto gone = std::make_unique<QObject>();
    QObject stays;
    Calls goneCalls;
    Calls stayCalls;
    QSignalSpy arrived(g.cache.get(), &PictureCache::pictureArrived);
    if (byEarlierCallback) {
        g.cache->fetch(QStringLiteral("p"), kSize, {&stays, [&] {
                                                        ++stayCalls.count;
                                                        gone.reset();
                                                    }});
        g.cache->fetch(QStringLiteral("p"), kSize, goneCalls.waiter(gone.get()));
    } else {
        g.cache->fetch(QStringLiteral("p"), kSize, goneCalls.waiter(gone.get()));
        g.cache->fetch(QStringLiteral("p"), kSize, stayCalls.waiter(&stays));
        gone.reset();
    }
    QVERIFY(g.drain());
    QCOMPARE(arrived.size(), 1);
    QVERIFY(!gone);
    QCOMPARE(goneCalls.count, 0);
    QCOMPARE(stayCalls.count, 1);
    // The picture is kept all the same: whoever comes back for it finds it.
    QCOMPARE(g.cache->fetch(QStringLiteral("p"), kSize).state, PictureCache::State::Ready);
}

void TestPictureCache::cacheGoingAwayCallsNobody() {
    QObject context;
    Calls calls;
    {
        GatedCache g(2);
        g.cache->fetch(QStringLiteral("p"), kSize, calls.waiter(&context));
        g.cache->fetch(QStringLiteral("q"), kSize, calls.waiter(&context));
        QTRY_COMPARE(g.gate.taken().size(), 2);
        // The decoders finish while the cache goes; what they hand back finds nobody.
    }
    QCoreApplication::processEvents();
    QCOMPARE(calls.count, 0);
}

void TestPictureCache::busyDecoderDoesNotHoldTheCache() {
    Gate gate;
    QObject context;
    Calls calls;
    auto cache = std::make_unique<PictureCache>(gate.decoder(), 1);
    // Both wanted now: either is taken first, the other waits in the queue.
    cache->fetch(QStringLiteral("slow"), kSize, calls.waiter(&context));
    cache->fetch(QStringLiteral("queued"), kSize, calls.waiter(&context));
    QTRY_COMPARE(gate.taken().size(), 1);

    // A watchdog lets the decoder go should the cache wait for it, so that the test fails rather
    // than hangs.
    std::mutex lock;
    std::condition_variable changed;
    bool cacheGone = false;
    bool watchdogOpened = false;
    std::thread watchdog([&] {
        std::unique_lock locked(lock);
        if (!changed.wait_for(locked, std::chrono::seconds(60), [&] { return cacheGone; })) {
            watchdogOpened = true;
            gate.open();
        }
    });
    cache.reset();
    {
        const std::lock_guard locked(lock);
        cacheGone = true;
    }
    changed.notify_all();
    watchdog.join();
    QVERIFY2(!watchdogOpened, "the cache waited for its busy decoder");
    QVERIFY(!gate.isOpen());

    // The decoder ends later on its own; what it decoded finds nobody, and nothing queued is taken.
    gate.open();
    QTRY_COMPARE(gate.returned(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(calls.count, 0);
    QCOMPARE(gate.taken().size(), 1);
}

void TestPictureCache::budgetKeepsRecentlyUsed() {
    GatedCache g;
    g.gate.open();
    g.cache->setCacheBudget(2 * 1024 + 512); // two pictures of 1 KiB, not three
    QCOMPARE(g.cache->cacheBudget(), 2 * 1024);
    g.cache->loadNow(QStringLiteral("a"), kSize);
    g.cache->loadNow(QStringLiteral("b"), kSize);
    QCOMPARE(g.cache->fetch(QStringLiteral("a"), kSize).state, PictureCache::State::Ready); // used last
    g.cache->loadNow(QStringLiteral("c"), kSize);
    QCOMPARE(g.cache->cachedBytes(), 2 * 1024);
    QCOMPARE(g.cache->fetch(QStringLiteral("a"), kSize).state, PictureCache::State::Ready);
    QCOMPARE(g.cache->fetch(QStringLiteral("c"), kSize).state, PictureCache::State::Ready);
    QCOMPARE(g.cache->fetch(QStringLiteral("b"), kSize).state, PictureCache::State::Pending);
    QVERIFY(g.drain());
    // Each size of a picture is a picture of its own.
    QCOMPARE(g.cache->fetch(QStringLiteral("b"), QSize(8, 8)).state, PictureCache::State::Pending);
    QVERIFY(g.drain());
    QCOMPARE(g.gate.taken(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                          QStringLiteral("b"), QStringLiteral("b")}));
    QVERIFY(g.cache->cachedBytes() <= g.cache->cacheBudget());
}

using Holder = PictureBudget::Holder;
using Wants = QList<qint64>; // pictures, reduced pictures, textures, reduced textures

void TestPictureCache::oneBudgetForAll_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<Wants>("wants");
    QTest::addColumn<Wants>("shares");
    constexpr qint64 M = 1024 * 1024;
    QTest::newRow("within the total: what each wants")
        << 100 * M << Wants{40 * M, 10 * M, 30 * M, 20 * M} << Wants{40 * M, 10 * M, 30 * M, 20 * M};
    QTest::newRow("twice the total: half each")
        << 100 * M << Wants{80 * M, 20 * M, 60 * M, 40 * M} << Wants{40 * M, 10 * M, 30 * M, 20 * M};
    QTest::newRow("one holder alone may have it all")
        << 100 * M << Wants{0, 0, 100 * M, 0} << Wants{0, 0, 100 * M, 0};
    // The cover flow's wants for covers of 8192 x 4096 before they were fitted to the screen:
    // some 25 GiB, which the default budget holds in proportion, without overflowing.
    QTest::newRow("wants far beyond the total")
        << PictureBudget::kDefaultTotal << Wants{12288 * M, 1024 * M, 12288 * M, 3072 * M}
        << Wants{12288 * PictureBudget::kDefaultTotal / 28672, 1024 * PictureBudget::kDefaultTotal / 28672,
                 12288 * PictureBudget::kDefaultTotal / 28672, 3072 * PictureBudget::kDefaultTotal / 28672};
}

void TestPictureCache::oneBudgetForAll() {
    QFETCH(qint64, total);
    QFETCH(Wants, wants);
    QFETCH(Wants, shares);
    const Holder holders[] = {Holder::Pictures, Holder::ReducedPictures, Holder::Textures,
                              Holder::ReducedTextures};
    PictureCaches caches;
    caches.setTotalBudget(total);
    for (int i = 0; i < 4; ++i)
        caches.want(holders[i], wants.at(i));
    qint64 sum = 0;
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(std::abs(caches.share(holders[i]) - shares.at(i)) <= 1, qPrintable(QString::number(i)));
        sum += caches.share(holders[i]);
    }
    QVERIFY(sum <= total);
    // The caches keep their shares (to the KiB they count in).
    QCOMPARE(caches.full().cacheBudget() / 1024, std::max<qint64>(caches.share(Holder::Pictures) / 1024, 1));
    QCOMPARE(caches.reduced().cacheBudget() / 1024,
             std::max<qint64>(caches.share(Holder::ReducedPictures) / 1024, 1));
}

void TestPictureCache::picturesFitTheDrawLimit_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("smaller: as it is") << QSize(300, 200) << QSize(1280, 1024) << QSize(300, 200);
    QTest::newRow("no limit") << QSize(8192, 4096) << QSize() << QSize(8192, 4096);
    QTest::newRow("wider: by its width") << QSize(8192, 4096) << QSize(1280, 1024) << QSize(1280, 640);
    QTest::newRow("a cover and its reflection: by its height")
        << QSize(8192, 8192) << QSize(1280, 1024) << QSize(1024, 1024);
    QTest::newRow("a sliver keeps a pixel") << QSize(8192, 2) << QSize(1280, 1024) << QSize(1280, 1);
    QTest::newRow("exactly the limit") << QSize(1280, 1024) << QSize(1280, 1024) << QSize(1280, 1024);
}

void TestPictureCache::picturesFitTheDrawLimit() {
    QFETCH(QSize, size);
    QFETCH(QSize, limit);
    QTEST(PictureCaches::fitWithin(size, limit), "fitted");
}

QTEST_GUILESS_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
