#include "collection/CollectionFile.h"
#include "collection/CollectionLookup.h"
#include "collection/CollectionPicture.h"
#include "collection/globals.h"
#include "support/FifoGuard.h"
#include "support/ProgressiveJpeg.h"
#include "support/TestCollection.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <future>
#include <memory>
#include <thread>

#include <sys/stat.h>

namespace {

const QString kProgram = QStringLiteral("/opt/lettrino/bin/lettrino");

QByteArray utf16(const QString& text, QSysInfo::Endian order) {
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char hi = char(u >> 8);
        const char lo = char(u & 0xFF);
        bytes.append(order == QSysInfo::LittleEndian ? lo : hi);
        bytes.append(order == QSysInfo::LittleEndian ? hi : lo);
    }
    return bytes;
}

// A picture with detail in every row, so that each part of its file holds pixels.
QByteArray noisyPicture(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (y * 53) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

// A progressive JPEG as Qt's writer makes it (libjpeg's script of about ten scans).
QByteArray progressiveByQt(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// Runs `code` on a thread of its own and tells whether it returned within `timeout`; one that did
// not is left to run on alone (a decode cannot be stopped), so that the test fails rather than
// hangs.
bool returnsInTime(std::function<void()> code, std::chrono::seconds timeout) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([code = std::move(code), done] {
        code();
        done->set_value();
    }).detach();
    return finished.wait_for(timeout) == std::future_status::ready;
}

// "$T" in an argument stands for the test's temporary directory.
QStringList expand(const QStringList& args, const QString& dir) {
    QStringList result;
    for (const QString& arg : args)
        result.append(QString(arg).replace(QStringLiteral("$T"), dir));
    return result;
}

} // namespace

class TestGlobals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programArgumentsDefaultToTheApplication();
    void init();
    void cleanup();

    void baseDir_data();
    void baseDir();
    void baseDirIsFixedOnFirstUse();
    void collectionsOnTheMedia();
    void paramExists_data();
    void paramExists();

    void splitString_data();
    void splitString();

    void readTextFile_data();
    void readTextFile();
    void readTextFileRefusesWhatIsNoFile_data();
    void readTextFileRefusesWhatIsNoFile();

    void collectionFileOpensOnlyRegularFiles_data();
    void collectionFileOpensOnlyRegularFiles();
    void findCollectionFile_data();
    void findCollectionFile();
    void getImageFile_data();
    void getImageFile();
    void getImageSize_data();
    void getImageSize();
    void jpegScansAreCapped_data();
    void jpegScansAreCapped();
    void pictureLimits_data();
    void pictureLimits();

private:
    QString fOldCurrent;
};

void TestGlobals::programArgumentsDefaultToTheApplication() {
    // Runs first, before any test replaces the arguments.
    const QStringList args = programArguments();
    QVERIFY(!args.isEmpty());
    QCOMPARE(args.at(0), QCoreApplication::applicationFilePath());
}

void TestGlobals::init() {
    resetBaseDir();
    fOldCurrent = QDir::currentPath();
}

void TestGlobals::cleanup() {
    QDir::setCurrent(fOldCurrent);
    resetBaseDir();
}

void TestGlobals::baseDir_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected"); // "$T" is the temporary directory
    QTest::addColumn<QString>("meant");    // collectionArgument(): the path the user gave, if any

    // The temporary directory holds the directories a, b, "with space", the file file.txt and the
    // link "link" to a; it is also the current directory.
    const QString none;
    QTest::newRow("no arguments: the program's directory")
        << kProgram << QStringList{} << "/opt/lettrino/bin/" << none;
    QTest::newRow("bare program name: current directory") << "lettrino" << QStringList{} << "./" << none;
    QTest::newRow("root and switch: root keeps its one slash") << kProgram << QStringList{"/", "/nogl"} << "/"
                                                               << "/";
    QTest::newRow("absolute directory counts") << kProgram << QStringList{"$T/a"} << "$T/a/"
                                               << "$T/a";
    QTest::newRow("two directories: the last wins") << kProgram << QStringList{"$T/a", "$T/b"} << "$T/b/"
                                                    << "$T/b";
    QTest::newRow("trailing slash not doubled") << kProgram << QStringList{"$T/a/"} << "$T/a/"
                                                << "$T/a/";
    QTest::newRow("directory with a space") << kProgram << QStringList{"$T/with space"} << "$T/with space/"
                                            << "$T/with space";
    QTest::newRow("file is ignored, but meant")
        << kProgram << QStringList{"$T/file.txt"} << "/opt/lettrino/bin/"
        << "$T/file.txt";
    QTest::newRow("missing directory does not replace")
        << kProgram << QStringList{"$T/a", "$T/missing"} << "$T/a/"
        << "$T/a";
    QTest::newRow("mistyped directory alone is meant")
        << kProgram << QStringList{"$T/missing", "/nogl"} << "/opt/lettrino/bin/"
        << "$T/missing";
    QTest::newRow("switches around a directory") << kProgram << QStringList{"/nogl", "$T/b", "/x"} << "$T/b/"
                                                 << "$T/b";
    QTest::newRow("switches and options name no path")
        << kProgram << QStringList{"/nogl", "/NOGL2", "-nogl", "--version"} << "/opt/lettrino/bin/" << none;
    QTest::newRow("a bare word is meant as a folder")
        << kProgram << QStringList{"nogl"} << "/opt/lettrino/bin/"
        << "nogl";
    QTest::newRow("relative stays relative") << kProgram << QStringList{"a"} << "a/"
                                             << "a";
    QTest::newRow("link to a directory is followed") << kProgram << QStringList{"$T/link"} << "$T/link/"
                                                     << "$T/link";
    QTest::newRow("nothing after an empty argument")
        << kProgram << QStringList{"", "$T/a"} << "/opt/lettrino/bin/" << none;
}

void TestGlobals::baseDir() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QFETCH(QString, meant);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString t = tmp.path();
    for (const char* sub : {"a", "b", "with space"})
        QVERIFY(QDir(t).mkdir(QString::fromLatin1(sub)));
    QFile file(t + QStringLiteral("/file.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QFile::link(t + QStringLiteral("/a"), t + QStringLiteral("/link")));
    QVERIFY(QDir::setCurrent(t));

    setProgramArguments(QStringList{program} + expand(args, t));
    QCOMPARE(cachedBaseDir(), QString());
    QCOMPARE(getBaseDir(), QString(expected).replace(QStringLiteral("$T"), t));
    QCOMPARE(cachedBaseDir(), getBaseDir());
    QCOMPARE(collectionArgument(), QString(meant).replace(QStringLiteral("$T"), t));
    // The collection chosen at start-up replaces it, with its trailing slash.
    chooseBaseDir(t + QStringLiteral("/b"));
    QCOMPARE(getBaseDir(), t + QStringLiteral("/b/"));
}

void TestGlobals::collectionsOnTheMedia() {
    // Folders standing in for mount points: a collection, one without its logo, an empty one, one
    // whose translation file is a FIFO, a collection in other letter cases, the first again through a
    // link, and a folder that does not exist.
    QTemporaryDir media;
    const auto place = [&](const QString& name, const QStringList& files) {
        const QString folder = media.filePath(name) + u'/';
        QDir().mkpath(folder);
        for (const QString& file : files) {
            QDir().mkpath(QFileInfo(folder + file).absolutePath());
            QFile out(folder + file);
            out.open(QIODevice::WriteOnly);
        }
        return folder;
    };
    const QString cdrom = place(QStringLiteral("cdrom"), collectionBaseFiles());
    const QString noLogo = place(QStringLiteral("nologo"), {"setup.lng", "sys/fonts.txt"});
    const QString empty = place(QStringLiteral("empty"), {});
    const QString fifo = place(QStringLiteral("fifo"), {"sys/logo.png", "sys/fonts.txt"});
    QCOMPARE(::mkfifo(QFile::encodeName(fifo + QStringLiteral("setup.lng")).constData(), 0644), 0);
    const QString upper = place(QStringLiteral("UPPER"), {"SETUP.LNG", "SYS/LOGO.PNG", "SYS/Fonts.TXT"});
    QVERIFY(QFile::link(media.filePath(QStringLiteral("cdrom")), media.filePath(QStringLiteral("again"))));

    QCOMPARE(firstMissingBaseFile(cdrom), QString());
    QCOMPARE(firstMissingBaseFile(noLogo), QStringLiteral("sys/logo.png"));
    QCOMPARE(firstMissingBaseFile(empty), QStringLiteral("setup.lng"));
    QCOMPARE(firstMissingBaseFile(fifo), QStringLiteral("setup.lng"));

    const QStringList places = {noLogo,
                                cdrom,
                                empty,
                                fifo,
                                media.filePath(QStringLiteral("again")),
                                upper,
                                media.filePath(QStringLiteral("gone"))};
    QCOMPARE(collectionsIn(places), (QStringList{cdrom, upper}));

    // The look-up's source: replaced by a test, the environment's stand-ins, or the system's media.
    setMediaPlacesSource([&] { return QStringList{empty, upper}; });
    QCOMPARE(mediaPlaces(), (QStringList{empty, upper}));
    setMediaPlacesSource({});
    qputenv("LETTRINO_MEDIA_PLACES", QFile::encodeName(cdrom + u':' + empty));
    QCOMPARE(mediaPlaces(), (QStringList{cdrom, empty}));
    qunsetenv("LETTRINO_MEDIA_PLACES");
    // The machine's own mounts: only media, never the root file system (which is always mounted).
    for (const QString& mount : mountedMediaPlaces()) {
        const QString top = u'/' + mount.section(u'/', 1, 1);
        const bool media = top == QLatin1String("/media") || top == QLatin1String("/mnt") ||
                           top == QLatin1String("/cdrom") || mount.startsWith(QLatin1String("/run/media"));
        QVERIFY2(media, qPrintable(mount));
    }
}

void TestGlobals::baseDirIsFixedOnFirstUse() {
    QTemporaryDir first;
    QTemporaryDir second;
    setProgramArguments({kProgram, first.path()});
    const QString fixed = getBaseDir();
    QCOMPARE(fixed, first.path() + u'/');
    setProgramArguments({kProgram, second.path()});
    QCOMPARE(getBaseDir(), fixed);
    resetBaseDir();
    QCOMPARE(getBaseDir(), second.path() + u'/');
}

void TestGlobals::paramExists_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");

    QTest::newRow("exact") << QStringList{"/nogl"} << "nogl" << true;
    QTest::newRow("mixed case") << QStringList{"/NoGL"} << "nogl" << true;
    QTest::newRow("upper-case name") << QStringList{"/nogl"} << "NOGL" << true;
    QTest::newRow("after a directory") << QStringList{"/tmp", "/NOGL"} << "nogl" << true;
    QTest::newRow("one character more") << QStringList{"/nogl2"} << "nogl" << false;
    QTest::newRow("no prefix match") << QStringList{"/nog"} << "nogl" << false;
    QTest::newRow("without the slash") << QStringList{"nogl"} << "nogl" << false;
    QTest::newRow("other switch characters") << QStringList{"-nogl", "--nogl"} << "nogl" << false;
    QTest::newRow("program file is not an argument") << QStringList{} << "nogl" << false;
    QTest::newRow("after an empty argument") << QStringList{"", "/nogl"} << "nogl" << false;
    // Only a to z are folded, whatever the locale would do with other letters.
    QTest::newRow("non-ASCII letters compare exactly") << QStringList{"/GRÖSSE"} << "gröSSe" << false;
    QTest::newRow("non-ASCII letter kept, ASCII folded") << QStringList{"/GRöSSE"} << "größe" << false;
    QTest::newRow("non-ASCII same letter") << QStringList{"/GRöSSE"} << "grösse" << true;
}

void TestGlobals::paramExists() {
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QFETCH(bool, expected);
    setProgramArguments(QStringList{kProgram} + args);
    QCOMPARE(::paramExists(name), expected);
}

void TestGlobals::splitString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("three letters") << "a;b;c" << QStringList{"a", "b", "c"};
    QTest::newRow("two delimiters in a row") << "a;;b" << QStringList{"a", "", "b"};
    QTest::newRow("delimiter at the end") << "a;" << QStringList{"a", ""};
    QTest::newRow("delimiter at the start") << ";a" << QStringList{"", "a"};
    QTest::newRow("only a delimiter") << ";" << QStringList{"", ""};
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("no delimiter") << "abc" << QStringList{"abc"};
    QTest::newRow("quoted field holds the delimiter") << "a;\"b;c\";d" << QStringList{"a", "b;c", "d"};
    QTest::newRow("doubled quote in a quoted field")
        << "\"say \"\"hi\"\"\";x" << QStringList{"say \"hi\"", "x"};
    QTest::newRow("text after the closing quote") << "\"ab\"cd;e" << QStringList{"ab", "cd", "e"};
    QTest::newRow("unclosed quote takes the rest") << "a;\"b;c" << QStringList{"a", "b;c"};
    QTest::newRow("quote inside a plain field") << "a\"b;c" << QStringList{"a\"b", "c"};
    QTest::newRow("quoted field at the end with delimiter") << "\"a\";" << QStringList{"a", ""};
    QTest::newRow("empty quoted field") << "\"\";x" << QStringList{"", "x"};
    QTest::newRow("spaces stay") << " a ; b " << QStringList{" a ", " b "};
    QTest::newRow("tab is no separator")
        << "Regular;\tName ;file" << QStringList{"Regular", "\tName ", "file"};
}

void TestGlobals::splitString() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(::splitString(text, u';'), expected);
}

void TestGlobals::readTextFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    const QString umlauts = QStringLiteral("Größe: äöü ÄÖÜ");
    const QStringList twoLines{umlauts, QStringLiteral("zweite Zeile")};
    const QString text = umlauts + QStringLiteral("\r\nzweite Zeile\r\n");

    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << twoLines;
    QTest::newRow("UTF-16 LE with mark")
        << QByteArray("\xFF\xFE") + utf16(text, QSysInfo::LittleEndian) << twoLines;
    QTest::newRow("UTF-16 BE with mark")
        << QByteArray("\xFE\xFF") + utf16(text, QSysInfo::BigEndian) << twoLines;
    QTest::newRow("Windows-1252 umlauts") << text.toLatin1() << twoLines;
    QTest::newRow("Windows-1252 80-9F range")
        << QByteArray("\x80 \x8A \x9F \x81") << QStringList{QStringLiteral("€ Š Ÿ \u0081")};
    QTest::newRow("UTF-8 without mark is read as Windows-1252")
        << QByteArray("\xC3\xA4") << QStringList{QStringLiteral("Ã¤")};
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("mixed breaks") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("no break at the end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("two breaks at the end: one empty line") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
    QTest::newRow("only a break") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("only a mark") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    QTest::newRow("lines are not trimmed") << QByteArray("  a \t\r\n\tb") << QStringList{"  a \t", "\tb"};
    QTest::newRow("NUL ends the text") << QByteArray("a\r\nb\0c\r\nd", 10) << QStringList{"a", "b"};
    QTest::newRow("NUL in UTF-16") << QByteArray("\xFF\xFE"
                                                 "a\0\0\0b\0",
                                                 8)
                                   << QStringList{"a"};
    QTest::newRow("odd UTF-16 LE drops the last byte") << QByteArray("\xFF\xFE"
                                                                     "a\0b",
                                                                     5)
                                                       << QStringList{"a"};
    QTest::newRow("odd UTF-16 BE drops the last byte") << QByteArray("\xFE\xFF\0a\0", 5) << QStringList{"a"};
    QTest::newRow("UTF-16 surrogate pair")
        << QByteArray("\xFF\xFE\x34\xD8\x1E\xDD", 6) << QStringList{QStringLiteral("\U0001D11E")};
    QTest::newRow("invalid UTF-8 after the mark") << QByteArray("\xEF\xBB\xBF"
                                                                "a\xFF"
                                                                "b\r\n\xC3")
                                                  << QStringList{"a\uFFFDb", "\uFFFD"};
    QTest::newRow("huge line") << QByteArray(4 << 20, 'x') << QStringList{QString(4 << 20, u'x')};
}

void TestGlobals::readTextFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    TestCollection collection;
    collection.writeFile(QStringLiteral("file.txt"), bytes);
    QCOMPARE(::readTextFile(collection.filePath(QStringLiteral("file.txt"))), expected);
}

void TestGlobals::readTextFileRefusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "missing.txt";
    QTest::newRow("directory") << "dir";
    // Opening a FIFO for reading would wait for a writer forever.
    QTest::newRow("FIFO") << "fifo";
    // Read whole, /dev/zero never ends.
    QTest::newRow("link to a device") << "device";
    QTest::newRow("larger than the limit") << "huge.txt";
}

void TestGlobals::readTextFileRefusesWhatIsNoFile() {
    QFETCH(QString, name);
    TestCollection collection;
    collection.makeDir(QStringLiteral("dir"));
    collection.makeFifo(QStringLiteral("fifo"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), collection.filePath(QStringLiteral("device"))));
    // Sparse: the limit is checked before anything is read.
    collection.writeFile(QStringLiteral("huge.txt"), "x");
    collection.truncateFile(QStringLiteral("huge.txt"), kMaxTextFileBytes + 1);

    const QString path = collection.filePath(name);
    bool raised = false;
    QVERIFY(returnsWithoutWaiting(collection.filePath(QStringLiteral("fifo")), [&] {
        try {
            ::readTextFile(path);
        } catch (const TextFileError& e) {
            raised = true;
            QCOMPARE(e.fileName(), path);
            QVERIFY(!e.reason().isEmpty());
            QVERIFY(QString::fromStdString(e.what()).contains(path));
        }
    }));
    QVERIFY2(raised, "no error raised");
}

void TestGlobals::collectionFileOpensOnlyRegularFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<CollectionFile::Status>("expected");

    QTest::newRow("regular file") << "file.txt" << CollectionFile::Status::Open;
    QTest::newRow("link to a regular file") << "link.txt" << CollectionFile::Status::Open;
    QTest::newRow("missing") << "none.txt" << CollectionFile::Status::Missing;
    QTest::newRow("below a file") << "file.txt/x" << CollectionFile::Status::Missing;
    QTest::newRow("dangling link") << "dangling.txt" << CollectionFile::Status::Missing;
    QTest::newRow("directory") << "dir" << CollectionFile::Status::NotRegular;
    QTest::newRow("FIFO") << "fifo" << CollectionFile::Status::NotRegular;
    QTest::newRow("link to a FIFO") << "fifolink" << CollectionFile::Status::NotRegular;
    // Never opened at all: opening some devices does something (a watchdog starts, a tape rewinds).
    QTest::newRow("link to a device") << "device" << CollectionFile::Status::NotRegular;
}

void TestGlobals::collectionFileOpensOnlyRegularFiles() {
    QFETCH(QString, name);
    QFETCH(CollectionFile::Status, expected);
    TestCollection collection;
    collection.writeFile(QStringLiteral("file.txt"), "contents");
    QVERIFY(QFile::link(collection.filePath(QStringLiteral("file.txt")),
                        collection.filePath(QStringLiteral("link.txt"))));
    QVERIFY(QFile::link(collection.filePath(QStringLiteral("gone")),
                        collection.filePath(QStringLiteral("dangling.txt"))));
    collection.makeDir(QStringLiteral("dir"));
    collection.makeFifo(QStringLiteral("fifo"));
    QVERIFY(QFile::link(collection.filePath(QStringLiteral("fifo")),
                        collection.filePath(QStringLiteral("fifolink"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), collection.filePath(QStringLiteral("device"))));

    CollectionFile file(collection.filePath(name));
    bool opened = false;
    QVERIFY(returnsWithoutWaiting(collection.filePath(QStringLiteral("fifo")),
                                  [&] { opened = file.openForReading(); }));
    QCOMPARE(file.status(), expected);
    QCOMPARE(opened, expected == CollectionFile::Status::Open);
    QCOMPARE(file.isOpen(), opened);
    QCOMPARE(file.problem().isEmpty(), opened);
    if (opened)
        QCOMPARE(file.readAll(), QByteArray("contents"));
}

void TestGlobals::findCollectionFile_data() {
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("expected"); // relative to the collection; empty: `wanted` unchanged

    // The collection holds Sys/Fonts.TXT, images/Alpha.PNG and setup.lng.
    QTest::newRow("exact name") << "setup.lng"
                                << "setup.lng";
    QTest::newRow("every element in another case") << "sys/fonts.txt"
                                                   << "Sys/Fonts.TXT";
    QTest::newRow("upper case asked, lower case there") << "SETUP.LNG"
                                                        << "setup.lng";
    QTest::newRow("directory with trailing slash") << "SYS/"
                                                   << "Sys/";
    QTest::newRow("only the extension differs") << "images/Alpha.png"
                                                << "images/Alpha.PNG";
    QTest::newRow("nothing matches") << "sys/missing.txt"
                                     << "";
    QTest::newRow("no match below a match") << "SYS/fonts.txt/x"
                                            << "";
}

void TestGlobals::findCollectionFile() {
    QFETCH(QString, wanted);
    QFETCH(QString, expected);
    TestCollection collection;
    collection.writeFile(QStringLiteral("Sys/Fonts.TXT"), "x");
    collection.writeFile(QStringLiteral("images/Alpha.PNG"), "x");
    collection.writeFile(QStringLiteral("setup.lng"), "x");

    const QString path = collection.filePath(wanted);
    QCOMPARE(::findCollectionFile(path), expected.isEmpty() ? path : collection.filePath(expected));

    // Relative paths resolve against the current directory.
    QVERIFY(QDir::setCurrent(collection.path()));
    QCOMPARE(::findCollectionFile(wanted), expected.isEmpty() ? wanted : expected);
}

void TestGlobals::getImageFile_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");

    QTest::newRow("png and bmp: png") << QStringList{"Alpha.png", "Alpha.bmp"} << "Alpha.png";
    QTest::newRow("only bmp") << QStringList{"Alpha.bmp"} << "Alpha.bmp";
    QTest::newRow("neither: bmp name") << QStringList{} << "Alpha.bmp";
    QTest::newRow("png in another case") << QStringList{"ALPHA.PNG", "Alpha.bmp"} << "ALPHA.PNG";
    QTest::newRow("bmp in another case") << QStringList{"alpha.BMP"} << "alpha.BMP";
    QTest::newRow("a directory named .png is no picture")
        << QStringList{"Alpha.png/", "Alpha.bmp"} << "Alpha.bmp";
}

void TestGlobals::getImageFile() {
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    TestCollection collection;
    collection.makeDir(QStringLiteral("images"));
    for (const QString& file : files) {
        if (file.endsWith(u'/'))
            collection.makeDir(QStringLiteral("images/") + file);
        else
            collection.writeImage(QStringLiteral("images/") + file, QSize(4, 4), Qt::red);
    }
    QCOMPARE(::getImageFile(collection.filePath(QStringLiteral("images/Alpha"))),
             collection.filePath(QStringLiteral("images/") + expected));
}

void TestGlobals::getImageSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("png") << "pic.png" << QSize(30, 20);
    QTest::newRow("bmp") << "pic.bmp" << QSize(7, 5);
    QTest::newRow("name in another case") << "PIC.PNG" << QSize(30, 20);
    QTest::newRow("missing") << "none.png" << QSize(0, 0);
    QTest::newRow("not a picture") << "garbage.png" << QSize(0, 0);
    QTest::newRow("empty file") << "empty.png" << QSize(0, 0);
    QTest::newRow("directory") << "dir.png" << QSize(0, 0);
    QTest::newRow("FIFO") << "fifo.bmp" << QSize(0, 0);
    // From the header alone: a picture damaged after it has the header's size (it is then drawn
    // empty, as one that cannot be decoded).
    QTest::newRow("truncated png") << "cut.png" << QSize(64, 48);
    QTest::newRow("truncated bmp") << "cut.bmp" << QSize(64, 48);
    QTest::newRow("truncated jpeg") << "cut.jpg" << QSize(64, 48);
    QTest::newRow("progressive jpeg of 30,000 scans") << "scans.jpg" << QSize(8192, 4096);
    QTest::newRow("whole jpeg") << "whole.jpg" << QSize(64, 48);
    QTest::newRow("header claims 60000 x 60000") << "bomb.png" << QSize(0, 0);
    QTest::newRow("8192 wide") << "wide.png" << QSize(8192, 2);
    QTest::newRow("8193 wide") << "wider.png" << QSize(0, 0);
}

void TestGlobals::getImageSize() {
    QFETCH(QString, name);
    QFETCH(QSize, expected);
    TestCollection collection;
    collection.writeImage(QStringLiteral("pic.png"), QSize(30, 20), Qt::blue);
    collection.writeImage(QStringLiteral("pic.bmp"), QSize(7, 5), Qt::green);
    collection.writeFile(QStringLiteral("garbage.png"), QByteArray(200, '\x5A'));
    collection.writeFile(QStringLiteral("empty.png"), QByteArray());
    collection.makeDir(QStringLiteral("dir.png"));
    collection.makeFifo(QStringLiteral("fifo.bmp"));
    for (const char* format : {"png", "bmp", "jpg"}) {
        const QByteArray bytes = noisyPicture(QSize(64, 48), format);
        collection.writeFile(QStringLiteral("cut.") + QLatin1String(format),
                             bytes.left(bytes.size() * 2 / 3));
        collection.writeFile(QStringLiteral("whole.") + QLatin1String(format), bytes);
    }
    collection.writePictureClaiming(QStringLiteral("bomb.png"), QSize(60000, 60000));
    collection.writeImage(QStringLiteral("wide.png"), QSize(8192, 2), Qt::red);
    collection.writeImage(QStringLiteral("wider.png"), QSize(8193, 2), Qt::red);
    collection.writeFile(QStringLiteral("scans.jpg"), progressiveJpeg(QSize(8192, 4096), 30000));

    // Asked while the window is made: it returns at once whatever the file is (decoded, the
    // JPEG of 30,000 scans took minutes).
    auto size = std::make_shared<QSize>(-1, -1);
    const QString path = collection.filePath(name);
    QVERIFY(returnsWithoutWaiting(collection.filePath(QStringLiteral("fifo.bmp")), [&] {
        QVERIFY(returnsInTime([size, path] { *size = ::getImageSize(path); }, std::chrono::seconds(10)));
    }));
    QCOMPARE(*size, expected);
}

void TestGlobals::jpegScansAreCapped_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("decoded"); // 0 x 0: refused
    QTest::newRow("baseline") << noisyPicture(QSize(64, 48), "jpg") << QSize(64, 48);
    QTest::newRow("progressive, as Qt writes it") << progressiveByQt(QSize(640, 480)) << QSize(640, 480);
    QTest::newRow("100 scans") << progressiveJpeg(QSize(640, 480), 100) << QSize(640, 480);
    QTest::newRow("101 scans") << progressiveJpeg(QSize(640, 480), 101) << QSize(0, 0);
    // Minutes of decoding on any thread; refused after one read of the file.
    QTest::newRow("30,000 scans of 8192 x 4096") << progressiveJpeg(QSize(8192, 4096), 30000) << QSize(0, 0);
}

void TestGlobals::jpegScansAreCapped() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, decoded);
    TestCollection collection;
    collection.writeFile(QStringLiteral("picture.jpg"), bytes);
    const QString path = collection.filePath(QStringLiteral("picture.jpg"));
    auto image = std::make_shared<QImage>();
    QVERIFY(returnsInTime([image, path] { *image = readCollectionPicture(path); }, std::chrono::seconds(30)));
    QCOMPARE(image->size(), decoded);
    if (!decoded.isEmpty())
        QCOMPARE(readCollectionPictureSize(path), decoded);
}

void TestGlobals::pictureLimits_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("a preview") << QSize(200, 150) << true;
    QTest::newRow("one pixel") << QSize(1, 1) << true;
    QTest::newRow("8192 x 4096: the most pixels") << QSize(8192, 4096) << true;
    QTest::newRow("4096 x 8192") << QSize(4096, 8192) << true;
    QTest::newRow("8192 x 4097: too many pixels") << QSize(8192, 4097) << false;
    QTest::newRow("8193 on a side") << QSize(8193, 1) << false;
    QTest::newRow("8193 high") << QSize(1, 8193) << false;
    QTest::newRow("60000 x 60000") << QSize(60000, 60000) << false;
    QTest::newRow("empty") << QSize(0, 10) << false;
    QTest::newRow("negative") << QSize(-1, -1) << false;
}

void TestGlobals::pictureLimits() {
    QFETCH(QSize, size);
    QFETCH(bool, allowed);
    QCOMPARE(isPictureSizeAllowed(size), allowed);
}

QTEST_GUILESS_MAIN(TestGlobals)
#include "tst_globals.moc"
