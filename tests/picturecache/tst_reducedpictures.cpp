// Reduced pictures kept between runs: the file (round trip, its key, damage and truncation, the
// byte bound) and the store over real picture files in a cache folder of the test's own (the
// first run builds, the next uses and keeps, a changed picture or catalogue is read again, a full
// disk leaves the pictures to the decoders, a build cut short leaves the old file whole).

#include "picturecache/PictureCaches.h"
#include "picturecache/ReducedPictureFile.h"
#include "picturecache/ReducedPictureStore.h"
#include "support/FifoGuard.h"
#include "support/TestCollection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

const QSize kAsked(20, 10);
const QByteArray kCatalogue(20, 'c');
const ReducedPictureKey kKey{kCatalogue, kAsked};

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Writes a file of three pictures: an opaque one, a translucent one, one that could not be read.
QString writeThree(const QString& folder, qint64 maxBytes = 1 << 20) {
    const QString path = folder + QStringLiteral("/three.pictures");
    ReducedPictureWriter writer(path, kKey, kAsked, maxBytes);
    if (!writer.isOk() ||
        !writer.add(QStringLiteral("/m/opaque.png"), {100, 7}, keptForm(solid(kAsked, Qt::red), kAsked)) ||
        !writer.add(QStringLiteral("/m/glass.png"), {200, 8},
                    keptForm(solid(kAsked, QColor(0, 0, 255, 128)), kAsked)) ||
        !writer.add(QStringLiteral("/m/broken.png"), {300, 9}, QImage()) || !writer.commit())
        qFatal("cannot write the test's file: %s", qPrintable(writer.errorString()));
    return path;
}

// The whole cache folder of the store, in a temporary folder of the test's own.
class CacheHome {
public:
    CacheHome() {
        fOld = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(fDir.path()));
    }
    ~CacheHome() { qputenv("XDG_CACHE_HOME", fOld); }
    QString path() const { return fDir.path(); }
    QStringList files() const {
        return QDir(ReducedPictureStore::folder()).entryList(QDir::Files | QDir::Hidden);
    }

private:
    QTemporaryDir fDir;
    QByteArray fOld;
};

QColor colourOf(int i) {
    return QColor::fromHsv((i * 47) % 360, 220, 230);
}

// A collection of `count` pictures and a catalogue; the request the cover flow would make for it.
struct Pictures {
    explicit Pictures(int count) : count(count) {
        for (int i = 0; i < count; ++i)
            collection.writeImage(name(i), QSize(80, 40), colourOf(i));
        collection.writeFile(QStringLiteral("sys/fonts.txt"), "one catalogue\r\n");
    }
    QString name(int i) const { return QStringLiteral("images/P%1.png").arg(i); }
    QString file(int i) const { return collection.filePath(name(i)); }
    ReducedPictureRequest request() const {
        ReducedPictureRequest r;
        r.collection = collection.path();
        r.catalogue = collection.filePath(QStringLiteral("sys/fonts.txt"));
        r.askedSize = kAsked;
        r.count = count;
        r.pictureFile = [base = collection.path()](int i) {
            return base + QStringLiteral("images/P%1.png").arg(i);
        };
        return r;
    }
    TestCollection collection;
    int count = 0;
};

// A run of the program's caches on the pictures, until the store has settled.
struct Run {
    explicit Run(const Pictures& pictures) : spy(&caches.keptReduced(), &ReducedPictureStore::settled) {
        caches.keptReduced().open(pictures.request());
    }
    bool settle() { return spy.wait(20000) || caches.keptReduced().isSettled(); }
    bool built() const { return !spy.isEmpty() && spy.first().at(0).toBool(); }
    PictureCaches caches;
    QSignalSpy spy;
};

bool colourNear(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

} // namespace

class TestReducedPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileRoundTrip();
    void fileIsKeyed_data();
    void fileIsKeyed();
    void damagedOrTruncatedFileIsNotUsed_data();
    void damagedOrTruncatedFileIsNotUsed();
    void damagedPixelsAreNotUsed();
    void byteBound();
    void keptSizeFitsTheBound_data();
    void keptSizeFitsTheBound();
    void firstRunBuildsTheNextUsesIt();
    void readAheadReadsKeptPicturesOnTheirOwnThread();
    void changedPictureOrCatalogueIsReadAgain_data();
    void changedPictureOrCatalogueIsReadAgain();
    void drawnPicturesKeptWhileTheirSourcesStay();
    void buildCutShortLeavesTheOldFileWhole();
    void fullDiskLeavesThePicturesToTheDecoders();
};

void TestReducedPictures::fileRoundTrip() {
    QTemporaryDir dir;
    const auto file = ReducedPictureFile::open(writeThree(dir.path()), kKey);
    QVERIFY(file);
    QCOMPARE(file->count(), 3);
    QCOMPARE(file->keptSize(), kAsked);
    const auto opaque = file->indexOf(QStringLiteral("/m/opaque.png"));
    const auto glass = file->indexOf(QStringLiteral("/m/glass.png"));
    const auto broken = file->indexOf(QStringLiteral("/m/broken.png"));
    QVERIFY(opaque && glass && broken);
    QVERIFY(!file->indexOf(QStringLiteral("/m/other.png")));
    QVERIFY(!file->indexOf(QStringLiteral("/m/opaque.PNG")));

    ReducedPictureFile::Entry entry = file->entryAt(*opaque);
    QCOMPARE(entry.stamp, (PictureStamp{100, 7}));
    // Opaque pictures take 16 bits a pixel.
    QCOMPARE(entry.image.format(), QImage::Format_RGB16);
    QCOMPARE(entry.image.size(), kAsked);
    QCOMPARE(entry.image.pixel(5, 5), qRgb(255, 0, 0));
    entry = file->entryAt(*glass);
    QCOMPARE(entry.image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(entry.image.pixelColor(19, 9), QColor(0, 0, 255, 128));
    entry = file->entryAt(*broken);
    QCOMPARE(entry.stamp, (PictureStamp{300, 9}));
    QVERIFY(entry.image.isNull());
    for (const int i : {*opaque, *glass, *broken})
        QVERIFY(!file->entryAt(i).damaged);
    QCOMPARE(file->pathAt(*glass), QStringLiteral("/m/glass.png"));
}

void TestReducedPictures::fileIsKeyed_data() {
    QTest::addColumn<QByteArray>("catalogue");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<bool>("opens");
    QTest::newRow("the same") << kCatalogue << kAsked << true;
    QTest::newRow("another catalogue") << QByteArray(20, 'd') << kAsked << false;
    QTest::newRow("another size") << kCatalogue << QSize(21, 10) << false;
}

void TestReducedPictures::fileIsKeyed() {
    QFETCH(QByteArray, catalogue);
    QFETCH(QSize, asked);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString path = writeThree(dir.path());
    QString why;
    QCOMPARE(bool(ReducedPictureFile::open(path, {catalogue, asked}, &why)), opens);
    QCOMPARE(why.isEmpty(), opens);
}

void TestReducedPictures::damagedOrTruncatedFileIsNotUsed_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut short by a byte") << QStringLiteral("truncate 1");
    QTest::newRow("cut in the pixels") << QStringLiteral("truncate half");
    QTest::newRow("empty") << QStringLiteral("truncate all");
    QTest::newRow("a byte of the index changed") << QStringLiteral("flip index");
    QTest::newRow("a byte of the trailer changed") << QStringLiteral("flip trailer");
    QTest::newRow("somebody else's file") << QStringLiteral("foreign");
    QTest::newRow("a folder in its place") << QStringLiteral("folder");
    QTest::newRow("a FIFO in its place") << QStringLiteral("fifo");
}

void TestReducedPictures::damagedOrTruncatedFileIsNotUsed() {
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString path = writeThree(dir.path());
    QFile file(path);
    const qint64 size = file.size();
    if (damage.startsWith(QLatin1String("truncate"))) {
        const qint64 keep = damage.endsWith(QLatin1String("1"))      ? size - 1
                            : damage.endsWith(QLatin1String("half")) ? size / 2
                                                                     : 0;
        QVERIFY(file.resize(keep));
    } else if (damage.startsWith(QLatin1String("flip"))) {
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The index follows the pixels (three records of 56 bytes before the paths and the trailer).
        const qint64 at =
            damage.endsWith(QLatin1String("index")) ? size - 104 - 2 * 40 - 3 * 56 + 20 : size - 30;
        QVERIFY(file.seek(at));
        char c = 0;
        QVERIFY(file.getChar(&c));
        QVERIFY(file.seek(at));
        QVERIFY(file.putChar(char(c ^ 0x5a)));
        file.close();
    } else if (damage == QLatin1String("foreign")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
    } else if (damage == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    } else {
        QVERIFY(QFile::remove(path));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }
    QString why;
    bool opened = true;
    QVERIFY(returnsWithoutWaiting(path, [&] { opened = bool(ReducedPictureFile::open(path, kKey, &why)); }));
    QVERIFY(!opened);
    QVERIFY2(!why.isEmpty(), "a reason is given");
}

void TestReducedPictures::damagedPixelsAreNotUsed() {
    // Damage in a picture's pixels shows when the picture is first asked for: that one is not used.
    QTemporaryDir dir;
    const QString path = writeThree(dir.path());
    // The first picture's pixels start the file.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadWrite));
    QVERIFY(raw.seek(10));
    QVERIFY(raw.putChar('\x77'));
    raw.close();
    const auto file = ReducedPictureFile::open(path, kKey);
    QVERIFY(file);
    int intact = 0;
    for (int i = 0; i < file->count(); ++i)
        intact += file->entryAt(i).damaged ? 0 : 1;
    QCOMPARE(intact, 2);
}

void TestReducedPictures::byteBound() {
    // A bound that holds two of the pictures: the third is left out, the file stays within it.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/bound.pictures");
    const QImage picture = keptForm(solid(kAsked, Qt::green), kAsked); // 20 x 10 x 2 = 400 bytes
    const qint64 bound = 104 + 3 * 56 + 3 * 2 * 14 + 2 * 400 + 16;
    ReducedPictureWriter writer(path, kKey, kAsked, bound);
    QVERIFY(writer.add(QStringLiteral("/m/first.png"), {1, 1}, picture));
    QVERIFY(writer.add(QStringLiteral("/m/secnd.png"), {1, 1}, picture));
    QVERIFY(!writer.add(QStringLiteral("/m/third.png"), {1, 1}, picture));
    QVERIFY(writer.commit());
    QVERIFY(QFileInfo(path).size() <= bound);
    const auto file = ReducedPictureFile::open(path, kKey);
    QVERIFY(file);
    QCOMPARE(file->count(), 2);
    QCOMPARE(file->leftOut(), 1);
    QVERIFY(!file->indexOf(QStringLiteral("/m/third.png")));
}

void TestReducedPictures::keptSizeFitsTheBound_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("kept");
    QTest::newRow("1,000 covers: as asked") << QSize(75, 50) << 1000 << QSize(75, 50);
    QTest::newRow("10,000 covers: as asked") << QSize(75, 50) << 10000 << QSize(75, 50);
    QTest::newRow("100,000 covers: smaller") << QSize(75, 50) << 100000 << QSize(42, 28);
    QTest::newRow("no pictures") << QSize(75, 50) << 0 << QSize(75, 50);
}

void TestReducedPictures::keptSizeFitsTheBound() {
    QFETCH(QSize, asked);
    QFETCH(int, count);
    QFETCH(QSize, kept);
    const QSize got = reducedKeptSize(asked, count, ReducedPictureStore::kMaxFileBytes);
    QCOMPARE(got, kept);
    // At 16 bits a pixel, with the index, within the bound.
    const qint64 stride = (qint64(got.width()) * 2 + 3) / 4 * 4;
    QVERIFY(qint64(count) * (stride * got.height() + 16 + 56 + 2 * 100) + 104 <=
            ReducedPictureStore::kMaxFileBytes);
}

void TestReducedPictures::firstRunBuildsTheNextUsesIt() {
    CacheHome home;
    Pictures pictures(12);
    pictures.collection.writeFile(QStringLiteral("images/P5.png"), "not a picture");
    {
        Run first(pictures);
        QVERIFY(!first.caches.keptReduced().isInUse());
        QVERIFY(first.settle());
        QVERIFY(first.built());
        QVERIFY(first.caches.keptReduced().isInUse());
        QCOMPARE(home.files().size(), 1);
    }
    // A second run takes every picture from the file: nothing is decoded.
    Run second(pictures);
    QVERIFY(second.settle());
    QVERIFY(!second.built());
    PictureCache& reduced = second.caches.reduced();
    for (int i = 0; i < pictures.count; ++i) {
        const PictureCache::Lookup found = reduced.fetch(pictures.file(i), kAsked);
        if (i == 5) {
            QCOMPARE(found.state, PictureCache::State::Failed);
            continue;
        }
        QCOMPARE(found.state, PictureCache::State::Ready);
        QCOMPARE(found.image.size(), kAsked);
        QVERIFY2(colourNear(found.image.pixel(3, 3), colourOf(i).rgb()), qPrintable(QString::number(i)));
    }
    QCOMPARE(reduced.pendingCount(), 0);
    // Another size is not the file's: decoded as before.
    QCOMPARE(reduced.fetch(pictures.file(0), QSize(10, 5)).state, PictureCache::State::Pending);
}

// A read-ahead of pictures the file holds reads none of them on the GUI thread but those needed
// within the next frames (a long slide names a whole horizon of covers at once, and a read the
// system's cache no longer holds waits for the disk): their own thread reads them, and one asked
// for as needed now or soon before it has is read at once all the same; a picture changed
// meanwhile is found out of date there and decoded.
void TestReducedPictures::readAheadReadsKeptPicturesOnTheirOwnThread() {
    CacheHome home;
    Pictures pictures(40);
    {
        Run first(pictures);
        QVERIFY(first.settle());
        QVERIFY(first.built());
    }
    Run second(pictures);
    QVERIFY(second.settle());
    QVERIFY(second.caches.keptReduced().isInUse());
    const QColor fresh(10, 200, 30);
    QTest::qWait(20); // another modification time, whatever the file system's resolution
    pictures.collection.writeImage(pictures.name(30), QSize(80, 40), fresh);

    PictureCache& reduced = second.caches.reduced();
    const qint64 kib = 1024; // each of these small pictures counts as one KiB in the cache
    const qint64 now = 1'000'000'000;
    for (int i = 0; i < pictures.count; ++i)
        reduced.requestAhead(pictures.file(i), kAsked, {now + 100'000'000 + i, now});
    // Nothing read here (what the thread reads arrives through the event loop, not run meanwhile).
    QCOMPARE(reduced.cachedBytes(), 0);
    QCOMPARE(reduced.pendingCount(), pictures.count);
    // Asked for as needed within the next frames, and as needed now: read at once.
    reduced.requestAhead(pictures.file(39), kAsked, {now + 30'000'000, now});
    QCOMPARE(reduced.cachedBytes(), 1 * kib);
    const PictureCache::Lookup now5 = reduced.fetch(pictures.file(5), kAsked);
    QCOMPARE(now5.state, PictureCache::State::Ready);
    QVERIFY(colourNear(now5.image.pixel(3, 3), colourOf(5).rgb()));
    QTRY_COMPARE(reduced.pendingCount(), 0);
    QCOMPARE(reduced.cachedBytes(), qint64(pictures.count) * kib);
    // Read from the file; the changed one decoded anew.
    QVERIFY(colourNear(reduced.peek(pictures.file(0), kAsked).image.pixel(3, 3), colourOf(0).rgb()));
    QCOMPARE(reduced.peek(pictures.file(30), kAsked).state, PictureCache::State::Ready);
    QVERIFY(colourNear(reduced.peek(pictures.file(30), kAsked).image.pixel(3, 3), fresh.rgb()));
    // Another size is not the file's: queued for decoding.
    reduced.requestAhead(pictures.file(1), QSize(10, 5), {now + 100'000'000, now});
    QCOMPARE(reduced.pendingCount(), 1);
}

void TestReducedPictures::changedPictureOrCatalogueIsReadAgain_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("a picture rewritten") << QStringLiteral("picture");
    QTest::newRow("a picture removed") << QStringLiteral("removed");
    QTest::newRow("the catalogue changed") << QStringLiteral("catalogue");
}

void TestReducedPictures::changedPictureOrCatalogueIsReadAgain() {
    QFETCH(QString, change);
    CacheHome home;
    Pictures pictures(6);
    {
        Run first(pictures);
        QVERIFY(first.settle());
        QVERIFY(first.built());
    }
    const QColor fresh(10, 200, 30);
    if (change == QLatin1String("picture")) {
        QTest::qWait(20); // another modification time, whatever the file system's resolution
        pictures.collection.writeImage(pictures.name(2), QSize(80, 40), fresh);
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(pictures.file(2)));
    } else {
        pictures.collection.writeFile(QStringLiteral("sys/fonts.txt"), "another catalogue\r\n");
    }
    PictureCaches caches;
    ReducedPictureStore& store = caches.keptReduced();
    QSignalSpy inUse(&store, &ReducedPictureStore::fileInUse);
    QSignalSpy settled(&store, &ReducedPictureStore::settled);
    store.open(pictures.request());
    if (change != QLatin1String("catalogue")) {
        // The old file is used at once; the changed picture is not taken from it, the others are.
        QVERIFY(inUse.wait(20000));
        if (settled.isEmpty()) {
            QVERIFY(!store.find(pictures.file(2), kAsked));
            QVERIFY(store.find(pictures.file(1), kAsked));
        }
    }
    QVERIFY(settled.wait(20000) || !settled.isEmpty());
    QVERIFY(settled.first().at(0).toBool()); // built anew
    // A file of another catalogue is never used: only the new one.
    QCOMPARE(inUse.size(), change == QLatin1String("catalogue") ? 1 : 2);
    const std::optional<PictureCache::Lookup> after = store.find(pictures.file(2), kAsked);
    QVERIFY(after);
    if (change == QLatin1String("removed")) {
        QCOMPARE(after->state, PictureCache::State::Failed);
    } else {
        QCOMPARE(after->state, PictureCache::State::Ready);
        QVERIFY(colourNear(after->image.pixel(1, 1),
                           (change == QLatin1String("picture") ? fresh : colourOf(2)).rgb()));
    }
    QCOMPARE(home.files().size(), 1);
}

void TestReducedPictures::drawnPicturesKeptWhileTheirSourcesStay() {
    // Pictures named by keys and drawn (as a folder's covers are from font files): each drawn in
    // the colour its source file names, kept while that file stays as it was.
    CacheHome home;
    Pictures pictures(0);
    const auto source = [&](int i) { return pictures.collection.filePath(QStringLiteral("src/%1").arg(i)); };
    const auto key = [](int i) { return QStringLiteral("\x01drawn:%1").arg(i); };
    for (int i = 0; i < 4; ++i)
        pictures.collection.writeFile(QStringLiteral("src/%1").arg(i), QByteArray::number(i));
    const QColor fresh(10, 200, 30);
    ReducedPictureRequest request = pictures.request();
    request.count = 4;
    request.pictureFile = key;
    request.decode = [&](const QString& name, QSize size) {
        QFile file(source(name.section(u':', 1).toInt()));
        if (!file.open(QIODevice::ReadOnly))
            return QImage();
        const QByteArray text = file.readAll();
        return solid(size, text == "fresh" ? fresh : colourOf(text.toInt()));
    };
    request.stamp = [&](const QString& name) {
        return pictureStampOf(source(name.section(u':', 1).toInt()));
    };
    const auto open = [&](PictureCaches& caches) {
        QSignalSpy settled(&caches.keptReduced(), &ReducedPictureStore::settled);
        caches.keptReduced().open(request);
        return (settled.wait(20000) || caches.keptReduced().isSettled()) && !settled.isEmpty()
                   ? std::optional<bool>(settled.first().at(0).toBool())
                   : std::nullopt;
    };
    {
        PictureCaches first;
        QCOMPARE(open(first), std::optional<bool>(true));
    }
    {
        PictureCaches second;
        QCOMPARE(open(second), std::optional<bool>(false));
        for (int i = 0; i < 4; ++i) {
            const std::optional<PictureCache::Lookup> found = second.keptReduced().find(key(i), kAsked);
            QVERIFY(found && found->state == PictureCache::State::Ready);
            QVERIFY2(colourNear(found->image.pixel(3, 3), colourOf(i).rgb()), qPrintable(QString::number(i)));
        }
    }
    QTest::qWait(20); // another modification time, whatever the file system's resolution
    pictures.collection.writeFile(QStringLiteral("src/2"), "fresh");
    PictureCaches third;
    QCOMPARE(open(third), std::optional<bool>(true));
    const std::optional<PictureCache::Lookup> redrawn = third.keptReduced().find(key(2), kAsked);
    QVERIFY(redrawn && redrawn->state == PictureCache::State::Ready);
    QVERIFY(colourNear(redrawn->image.pixel(3, 3), fresh.rgb()));
}

void TestReducedPictures::buildCutShortLeavesTheOldFileWhole() {
    // A build that the program's end cuts short leaves the file that was there, whole, and no
    // half-written one beside it.
    CacheHome home;
    Pictures pictures(0);
    constexpr int kPictures = 300;
    for (int i = 0; i < kPictures; ++i)
        pictures.collection.writeImage(pictures.name(i), QSize(1200, 800), colourOf(i));
    pictures.collection.writeFile(QStringLiteral("sys/fonts.txt"), "one catalogue\r\n");
    ReducedPictureRequest request = pictures.request();
    request.count = 4;
    {
        PictureCaches caches;
        QSignalSpy settled(&caches.keptReduced(), &ReducedPictureStore::settled);
        caches.keptReduced().open(request);
        QVERIFY(settled.wait(20000));
    }
    const QStringList before = home.files();
    QCOMPARE(before.size(), 1);
    const QString path = ReducedPictureStore::folder() + before.first();
    const auto read = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray old = read();
    // All of them now: a build of a while, which the store's going stops.
    request.count = kPictures;
    {
        PictureCaches caches;
        caches.keptReduced().open(request);
        QTest::qWait(50);
    }
    QCOMPARE(home.files(), before);
    QCOMPARE(read(), old);
    const QByteArray catalogue = QCryptographicHash::hash("one catalogue\r\n", QCryptographicHash::Sha1);
    QVERIFY(ReducedPictureFile::open(path, {catalogue, kAsked}));
}

void TestReducedPictures::fullDiskLeavesThePicturesToTheDecoders() {
    CacheHome home;
    const QString cache = home.path() + QStringLiteral("/lettrino");
    QVERIFY(QDir().mkpath(cache));
    if (::geteuid() != 0 ||
        ::mount("tmpfs", QFile::encodeName(cache).constData(), "tmpfs", 0, "size=32k,mode=0700") != 0)
        QSKIP("cannot mount a small tmpfs here (needs root in a mount-capable sandbox)");
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(cache).constData(), MNT_DETACH); });
    // 100 pictures of 20 x 10 at 16 bits do not fit in 32 KiB with the index.
    Pictures pictures(100);
    Run run(pictures);
    QVERIFY(run.settle());
    QVERIFY(!run.built());
    QVERIFY(!run.caches.keptReduced().isInUse());
    QVERIFY(QDir(ReducedPictureStore::folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The pictures come from the decoders as without the file.
    PictureCache& reduced = run.caches.reduced();
    QCOMPARE(reduced.fetch(pictures.file(7), kAsked).state, PictureCache::State::Pending);
    QTRY_COMPARE(reduced.fetch(pictures.file(7), kAsked).state, PictureCache::State::Ready);
}

QTEST_GUILESS_MAIN(TestReducedPictures)
#include "tst_reducedpictures.moc"
