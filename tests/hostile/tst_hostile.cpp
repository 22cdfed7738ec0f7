// The program on hostile collections, run as a process of its own: files where a FIFO stands
// instead of a picture or text (each of which once hung the program: no window, or no end), a
// picture whose header claims 60000 x 60000 pixels and catalogues with a line of 50 MB (each of
// which once cost gigabytes). Every run must show its window (or its message) and end when that is
// closed, within a time; the memory runs are held against the same program on a harmless
// collection.

#include "HostileLimits.h"
#include "support/ProgramRun.h"
#include "support/TestCollection.h"

#include <QOpenGLContext>
#include <QtTest>

namespace {

using namespace std::chrono_literals;

// A run that once hung never ends; every other ends within seconds, even in the sanitizer build on
// a busy machine.
constexpr auto kTimeout = 90s;
// The memory allowance (HostileLimits.h) holds the catalogues of 50 MB too, which are read whole
// (the bytes, then their text at two bytes a character) before they are refused.

const QStringList kFamilies{QStringLiteral("Alpha"), QStringLiteral("Beta"),    QStringLiteral("Gamma"),
                            QStringLiteral("Delta"), QStringLiteral("Epsilon"), QStringLiteral("Zeta")};

enum class Mode { CoverFlow, List };

QString windowClass(Mode mode) {
    return mode == Mode::CoverFlow ? QStringLiteral("TFrmMain") : QStringLiteral("TForm3");
}

// Six families with previews, a check mark and a link list; the program's start-up files.
void writeCollection(TestCollection& collection) {
    collection.writeBaseFiles(kFamilies);
    for (int i = 0; i < kFamilies.size(); ++i)
        collection.writeImage(QStringLiteral("images/%1.png").arg(kFamilies.at(i)), QSize(200, 150),
                              QColor::fromHsv(i * 50, 200, 220));
    collection.writeImage(QStringLiteral("sys/checkmark.png"), QSize(50, 50), Qt::green);
    collection.writeUtf8(QStringLiteral("sys/urls.txt"), QStringLiteral("https://example.org Example\r\n"));
}

// A catalogue whose second family has one enormous line: its name, or its variant.
QByteArray catalogueWithHugeLine(bool inName) {
    const QByteArray huge(50 * 1024 * 1024, 'x');
    QByteArray catalogue = "Alpha\r\n\tRegular;Alpha;Alpha\r\n\r\n";
    if (inName)
        catalogue += huge + "\r\n\tRegular;Beta;Beta\r\n\r\n";
    else
        catalogue += "Beta\r\n\tRegular;" + huge + ";Beta\r\n\r\n";
    return catalogue;
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fifoInsteadOfAFile_data();
    void fifoInsteadOfAFile();
    void memory_data();
    void memory();

private:
    ProgramRun run(const TestCollection& collection, Mode mode) const;
    // A registry in which the fourth family, the first current cover, is installed, so that its
    // installed mark is shown.
    QTemporaryDir fRegistryDir;
    bool fHasOpenGL = false;
    qint64 fBaselineKiB[2] = {0, 0};
};

ProgramRun TestHostile::run(const TestCollection& collection, Mode mode) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("QT_QPA_OFFSCREEN_NO_GLX"));
    // Not German: the English file names of the translation file count.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LETTRINO_FONT_REGISTRY"), fRegistryDir.filePath(QStringLiteral("fonts.reg")));
    QStringList args{collection.path()};
    if (mode == Mode::List)
        args.append(QStringLiteral("/nogl"));
    return runProgram({QStringLiteral(PEAK_MEMORY_LAUNCHER), kAddressSpaceMiB},
                      QStringLiteral(LETTRINO_PROGRAM), args, env, kTimeout);
}

void TestHostile::initTestCase() {
    QVERIFY2(QFileInfo::exists(QStringLiteral(LETTRINO_PROGRAM)), LETTRINO_PROGRAM);
    QOpenGLContext context;
    fHasOpenGL = context.create();
    QFile registry(fRegistryDir.filePath(QStringLiteral("fonts.reg")));
    QVERIFY(registry.open(QIODevice::WriteOnly));
    registry.write("\"Delta (TrueType)\" = \"Delta.ttf\"\n");
    registry.close();

    // What the program holds on a harmless collection, in either window.
    for (const Mode mode : {Mode::CoverFlow, Mode::List}) {
        if (mode == Mode::CoverFlow && !fHasOpenGL)
            continue;
        TestCollection collection;
        writeCollection(collection);
        const ProgramRun harmless = run(collection, mode);
        QVERIFY2(harmless.finished, harmless.errorOutput.constData());
        QCOMPARE(harmless.visibleWindows(), QStringList{windowClass(mode)});
        fBaselineKiB[int(mode)] = harmless.peakMemoryKiB;
        qInfo("harmless collection, %s: %lld MiB", mode == Mode::CoverFlow ? "cover flow" : "list window",
              harmless.peakMemoryKiB / 1024);
    }
}

void TestHostile::fifoInsteadOfAFile_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("fifo");    // made a FIFO
    QTest::addColumn<QString>("removed"); // removed first, so that the FIFO's name is the one looked up
    QTest::addColumn<bool>("starts");     // false: the start-up check finds the file missing

    for (const Mode mode : {Mode::CoverFlow, Mode::List}) {
        const char* m = mode == Mode::CoverFlow ? "cover flow" : "list window";
        const auto row = [m](const char* what) -> QTestData& { return QTest::addRow("%s: %s", m, what); };
        row("the logo by its translated name") << mode << "sys/hostile-logo.png"
                                               << "" << true;
        row("the first family's .bmp preview") << mode << "images/Alpha.bmp"
                                               << "images/Alpha.png" << true;
        // Its picture is read ahead at once: it stands beside the first current cover.
        row("a later family's .bmp preview") << mode << "images/Epsilon.bmp"
                                             << "images/Epsilon.png" << true;
        row("a .png preview") << mode << "images/Beta.png"
                              << "" << true;
        row("the check mark .bmp") << mode << "sys/checkmark.bmp"
                                   << "sys/checkmark.png" << true;
        row("the link list") << mode << "sys/urls.txt"
                             << "sys/urls.txt" << true;
        row("sys/logo.png") << mode << "sys/logo.png"
                            << "sys/logo.png" << false;
        row("the catalogue") << mode << "sys/fonts.txt"
                             << "sys/fonts.txt" << false;
        row("the translation file") << mode << "setup.lng"
                                    << "setup.lng" << false;
    }
}

void TestHostile::fifoInsteadOfAFile() {
    QFETCH(Mode, mode);
    QFETCH(QString, fifo);
    QFETCH(QString, removed);
    QFETCH(bool, starts);
    if (mode == Mode::CoverFlow && !fHasOpenGL)
        QSKIP("the test's display offers no OpenGL context, so the cover flow cannot be chosen here");

    TestCollection collection;
    writeCollection(collection);
    // The logo under a name of its own, the start-up check's sys/logo.png beside it.
    collection.writeUtf8(QStringLiteral("setup.lng"),
                         QStringLiteral("-- \r\n[de]=logo.png=\r\n[en]=hostile-logo.png=\r\n\r\n"
                                        "[de]=urls.txt=\r\n[en]=urls.txt=\r\n"));
    collection.writeImage(QStringLiteral("sys/hostile-logo.png"), QSize(250, 100), Qt::darkBlue);
    if (!removed.isEmpty())
        QVERIFY(QFile::remove(collection.filePath(removed)));
    QFile::remove(collection.filePath(fifo));
    collection.makeFifo(fifo);

    const ProgramRun run = this->run(collection, mode);
    QVERIFY2(run.finished, "the program did not end: it waits on the FIFO");
    QCOMPARE(run.exitCode, 0);
    if (starts) {
        QCOMPARE(run.messages(), QStringList());
        QCOMPARE(run.visibleWindows(), QStringList{windowClass(mode)});
    } else {
        QCOMPARE(run.messages().size(), 1);
        // The message names the folder and the file that counts as missing.
        const QString message = run.messages().constFirst();
        QVERIFY2(message.contains(collection.path()) && message.contains(fifo), qPrintable(message));
        QCOMPARE(run.visibleWindows(), QStringList());
    }
}

void TestHostile::memory_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents"); // empty: a picture claiming 60000 x 60000 pixels
    QTest::addColumn<int>("refusedLine");     // 0: the program starts; else the catalogue is refused

    QTest::newRow("picture bomb as the first preview, cover flow")
        << Mode::CoverFlow << "images/Alpha.png" << QByteArray() << 0;
    QTest::newRow("picture bomb as the first preview, list window")
        << Mode::List << "images/Alpha.png" << QByteArray() << 0;
    QTest::newRow("picture bomb as a later preview, cover flow")
        << Mode::CoverFlow << "images/Delta.png" << QByteArray() << 0;
    QTest::newRow("catalogue with a 50 MB variant line")
        << Mode::List << "sys/fonts.txt" << catalogueWithHugeLine(false) << 5;
    QTest::newRow("catalogue with a 50 MB family name")
        << Mode::List << "sys/fonts.txt" << catalogueWithHugeLine(true) << 4;
}

void TestHostile::memory() {
    QFETCH(Mode, mode);
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(int, refusedLine);
    if (mode == Mode::CoverFlow && !fHasOpenGL)
        QSKIP("the test's display offers no OpenGL context, so the cover flow cannot be chosen here");

    TestCollection collection;
    writeCollection(collection);
    if (contents.isEmpty())
        collection.writePictureClaiming(file, QSize(60000, 60000));
    else
        collection.writeFile(file, contents);

    const ProgramRun run = this->run(collection, mode);
    QVERIFY2(run.finished, run.errorOutput.constData());
    qInfo("peak %lld MiB, harmless %lld MiB", run.peakMemoryKiB / 1024, fBaselineKiB[int(mode)] / 1024);
    QVERIFY2(run.peakMemoryKiB <= fBaselineKiB[int(mode)] + kExtraMemoryKiB,
             qPrintable(QStringLiteral("%1 MiB at the most").arg(run.peakMemoryKiB / 1024)));
    if (refusedLine == 0) {
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.messages(), QStringList());
        QCOMPARE(run.visibleWindows(), QStringList{windowClass(mode)});
    } else {
        // Refused with the broken catalogue's message, which names the file and the line.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.visibleWindows(), QStringList());
        QCOMPARE(run.messages().size(), 1);
        const QString text = run.messages().constFirst();
        QVERIFY2(text.contains(collection.filePath(file)) &&
                     text.contains(QStringLiteral("line %1 ").arg(refusedLine)),
                 qPrintable(text.left(500)));
    }
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
