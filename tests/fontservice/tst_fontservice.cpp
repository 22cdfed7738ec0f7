// The font service underneath registration: the registry file format, reading and changing it
// (atomic, locked, surviving kills and concurrent writers), font file copies, paths and rights.

#include "fontservice/FileSystem.h"
#include "fontservice/FontCacheRefresh.h"
#include "fontservice/FontPaths.h"
#include "fontservice/FontRegistry.h"
#include "fontservice/LocalFontStore.h"
#include "fontservice/LocalFontTransaction.h"
#include "fontservice/RegistryChange.h"
#include "fontservice/RegistryFile.h"
#include "fontservice/SafeNames.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <QElapsedTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file that starts with a TrueType signature, then `fill`.
QByteArray fontBytes(int size, char fill = 'x') {
    QByteArray bytes(size, fill);
    bytes.replace(0, 4, QByteArray::fromHex("00010000"));
    return bytes;
}

FontResult setValue(const QString& path, const QString& name, const QString& data) {
    RegistryChange change;
    change.setValue(name, data);
    return FontRegistry::change(path, change);
}

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : fOld(::umask(mask)) {}
    ~ScopedUmask() { ::umask(fOld); }

private:
    mode_t fOld;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : fName(name), fOld(qgetenv(name)), fHad(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (fHad)
            qputenv(fName, fOld);
        else
            qunsetenv(fName);
    }

private:
    const char* fName;
    QByteArray fOld;
    bool fHad;
};

// ---- child processes -----------------------------------------------------------------------------

// "--child write PATH PREFIX FIRST COUNT": adds PREFIX+i for i in [FIRST, FIRST+COUNT), one change
// each (COUNT < 0: without end), printing "ready" after the first.
// "--child state PATH": prints how the registry reads. "--child rights": prints whether the local
// store has the rights.
int runChild(const QStringList& args) {
    QTextStream out(stdout);
    const QString mode = args.value(0);
    if (mode == QLatin1String("write")) {
        const QString path = args.value(1);
        const QString prefix = args.value(2);
        const int first = args.value(3).toInt();
        const int count = args.value(4).toInt();
        for (int i = first; count < 0 || i < first + count; ++i) {
            if (!setValue(path, prefix + QString::number(i), QStringLiteral("file%1.ttf").arg(i)).ok())
                return 1;
            if (i ==
                first) { // the parent kills at a random moment after the first change, however slow the build
                out << "ready\n";
                out.flush();
            }
        }
        return 0;
    }
    if (mode == QLatin1String("state")) {
        const RegistryState state = FontRegistry::read(args.value(1)).state;
        out << (state == RegistryState::Missing    ? "missing"
                : state == RegistryState::Readable ? "readable"
                                                   : "unreadable");
        return 0;
    }
    if (mode == QLatin1String("rights")) {
        out << (LocalFontStore().hasRights() ? "yes" : "no");
        return 0;
    }
    if (mode == QLatin1String("readlock") || mode == QLatin1String("writelock")) {
        // "readlock PATH [once]": what another user can do with a lock file: open it for reading
        // and hold a shared lock of both kinds on it. "writelock PATH": a refresh that does not end,
        // holding the running byte.
        const bool write = mode == QLatin1String("writelock");
        const int fd = ::open(QFile::encodeName(args.value(1)).constData(),
                              (write ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            out << "refused\n";
            return 0;
        }
        struct flock range {};
        range.l_type = write ? F_WRLCK : F_RDLCK;
        range.l_whence = SEEK_SET;
        range.l_len = write ? 1 : 2;
        const bool held =
            ::fcntl(fd, F_OFD_SETLK, &range) == 0 && (write || ::flock(fd, LOCK_SH | LOCK_NB) == 0);
        out << (held ? "held\n" : "unlockable\n");
        out.flush();
        if (args.value(2) != QLatin1String("once")) {
            char c;
            while (::read(STDIN_FILENO, &c, 1) > 0) {
            }
        }
        return 0;
    }
    if (mode == QLatin1String("hold")) {
        // "hold REGISTRY": a change that takes its time, holding the registry's lock.
        LocalFontTransaction transaction(QString(), args.value(1));
        out << (transaction.startResult().ok() ? "ready\n" : "failed\n");
        out.flush();
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
        return 0;
    }
    return 2;
}

QProcess* startChild(QObject* parent, const QStringList& args) {
    auto* p = new QProcess(parent);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    return p;
}

QStringList asNobody(const QStringList& args) {
    return QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                       QStringLiteral("--child")} +
           args;
}

bool canRunAsNobody() {
    return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

// Starts this test executable as user nobody without waiting; nullptr when that is impossible here.
QProcess* startAsNobody(QObject* parent, const QStringList& args) {
    if (!canRunAsNobody())
        return nullptr;
    auto* p = new QProcess(parent);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral("setpriv"), asNobody(args));
    return p;
}

// The first line a child writes, within ten seconds.
QByteArray firstLine(QProcess* child) {
    QElapsedTimer clock;
    clock.start();
    while (!child->canReadLine() && clock.elapsed() < 10000)
        child->waitForReadyRead(100);
    return child->readLine().trimmed();
}

// Ends a child that waits for its input to close.
void endChild(QProcess* child) {
    child->closeWriteChannel();
    if (!child->waitForFinished(10000))
        child->kill();
    child->waitForFinished();
}

// A stand-in for fc-cache on PATH (while `path` lives) that logs each start's arguments in
// LOG/starts; with `held`, each run waits until LOG/go exists.
QString fakeFcCache(const QTemporaryDir& dir, bool held) {
    const QString log = dir.filePath(QStringLiteral("log"));
    QDir().mkpath(log);
    const QString fake = dir.filePath(QStringLiteral("bin/fc-cache"));
    QByteArray script = "#!/bin/sh\nlog='" + QFile::encodeName(log) + "'\n";
    if (held)
        script += "mkdir \"$log/running\" 2>/dev/null || touch \"$log/overlap\"\n";
    script += "echo \"$*\" >> \"$log/starts\"\n";
    if (held)
        script += "while [ ! -e \"$log/go\" ]; do sleep 0.02; done\nrmdir \"$log/running\"\n"
                  "echo done >> \"$log/ends\"\n";
    QDir().mkpath(QFileInfo(fake).absolutePath());
    QFile file(fake);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        qFatal("cannot write %s", qPrintable(fake));
    file.close();
    ::chmod(QFile::encodeName(fake).constData(), 0755);
    return log;
}

// Runs this test executable as user nobody; empty when that is impossible here.
std::optional<QByteArray> runAsNobody(const QStringList& args) {
    if (!canRunAsNobody())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("setpriv"), asNobody(args));
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

} // namespace

class TestFontService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTripsValueNames_data();
    void roundTripsValueNames();
    void randomNamesRoundTrip();
    void comparesNamesWithoutCase();
    void keepsUnparsedLines();
    void readsMissingAndUnreadable();
    void readerNoticesChanges();
    void changeIsAtomicAndReadable();
    void changeLeavesUnreadableRegistry();
    void deleteIfDataOnlyMatching();
    void concurrentWritersLoseNothing();
    void killedWriterLeavesValidRegistry();
    void copiesWholeFilesByRename();
    void sourcesTrustedForNothing_data();
    void sourcesTrustedForNothing();
    void unchangeableRegistryCopiesNothing_data();
    void unchangeableRegistryCopiesNothing();
    void staleTemporariesGoUnderTheLock();
    void createsFoldersReadableByAll();
    void pathsFromEnvironment_data();
    void pathsFromEnvironment();
    void userPathsFromEnvironment_data();
    void userPathsFromEnvironment();
    void safeNames_data();
    void safeNames();
    void rightsFollowWritability();
    void refreshIsCoalescedAndNotWaitedFor();
    void refreshOutlastsOthersLocks();
    void lockIsPrivateAndItsWaitBounded();
    void registryKeepsItsModeAndOwner();
    void operationsStayWithinTheirLimits();
    void largeChangesInOnePass();
    void killedRunLeavesNoUnregisteredFiles();
    void placesOfTheWrongKind_data();
    void placesOfTheWrongKind();
};

void TestFontService::roundTripsValueNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("data");
    QTest::newRow("plain") << QStringLiteral("DejaVu Sans (TrueType)") << QStringLiteral("DejaVuSans.ttf");
    QTest::newRow("quotes and backslash")
        << QStringLiteral("A \"B\" \\C\\ (TrueType)") << QStringLiteral("a\\\"b.ttf");
    QTest::newRow("equals sign") << QStringLiteral("x = \"y\" = z") << QStringLiteral("=");
    QTest::newRow("line breaks and tab") << QStringLiteral("a\nb\r\nc\td") << QStringLiteral("\n");
    QTest::newRow("NUL and DEL") << QString(QStringLiteral("a%1b\x7F").arg(QChar(0))) << QStringLiteral("x");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << QString(QChar(0xDFFF));
    QTest::newRow("outside the BMP") << QStringLiteral("Noto \U0001F600 Emoji")
                                     << QStringLiteral("\U0001F600.ttf");
    QTest::newRow("accents and CJK") << QStringLiteral("Schrift Größe 字体") << QStringLiteral("größe.otf");
    QTest::newRow("surrounding spaces") << QStringLiteral("  spaced  ") << QStringLiteral(" ");
    QTest::newRow("comment sign") << QStringLiteral("# not a comment") << QStringLiteral("#");
    QTest::newRow("escape look-alike") << QStringLiteral("\\u0041 \\n") << QStringLiteral("\\");
    QTest::newRow("empty data") << QStringLiteral("empty") << QString();
    QTest::newRow("byte-order mark first") << QString(QChar(0xFEFF)) + QStringLiteral("Font (TrueType)")
                                           << QString(QChar(0xFEFF)) + QStringLiteral("f.ttf");
    QTest::newRow("byte-order mark after an escape")
        << QStringLiteral("a\\") + QString(QChar(0xFEFF)) + QStringLiteral("b") << QStringLiteral("x");
    QTest::newRow("byte-order mark alone") << QString(QChar(0xFEFF)) << QString(QChar(0xFEFF));
    QTest::newRow("noncharacters") << QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFDD0)
                                   << QStringLiteral("x");
}

void TestFontService::randomNamesRoundTrip() {
    // Names from the pieces readers and writers get wrong, in random order and number.
    const QList<QChar> tricky{u'\\',         u'"',          u'\n',         u'\r',         u'\t',
                              QChar(0),      QChar(0x7F),   QChar(0x85),   QChar(0xFEFF), QChar(0xFFFE),
                              QChar(0xFFFF), QChar(0xD800), QChar(0xDFFF), QChar(0x2028), QChar(0x200B),
                              u' ',          u'=',          u'#',          u'u',          u'0',
                              QChar(0xE9),   QChar(0x5B57)};
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const auto randomName = [&] {
        QString name;
        const int length = random.bounded(1, 24);
        for (int i = 0; i < length; ++i) {
            switch (random.bounded(4)) {
            case 0:
                name += tricky.at(random.bounded(static_cast<int>(tricky.size())));
                break;
            case 1:
                name += QChar(static_cast<char16_t>(random.bounded(0x20, 0x7F)));
                break;
            case 2:
                name += QChar(static_cast<char16_t>(random.bounded(0x10000))); // any code unit
                break;
            default: // a pair outside the BMP
                name += QString::fromUcs4(
                    std::array<char32_t, 1>{static_cast<char32_t>(random.bounded(0x10000, 0x110000))}.data(),
                    1);
                break;
            }
        }
        return name;
    };
    RegistryFile file = RegistryFile::empty();
    QMap<QString, QString> expected; // by folded name: the last data set under it
    QMap<QString, QString> names;
    for (int i = 0; i < 3000; ++i) {
        const QString name = randomName();
        const QString data = randomName();
        file.setValue(name, data);
        expected.insert(name.toCaseFolded(), data);
        names.insert(name.toCaseFolded(), name);
    }
    const RegistryFile again = RegistryFile::parse(file.serialize());
    QVERIFY2(again.unparsedLineCount() == 0, qPrintable(QStringLiteral("seed %1").arg(seed)));
    QCOMPARE(again.valueCount(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(again.value(names.value(it.key())) == std::optional<QString>(it.value()),
                 qPrintable(QStringLiteral("seed %1, name %2").arg(seed).arg(names.value(it.key()))));

    // And through the file on disk, as installs write and the installed test reads it: every name
    // the service accepts (no control characters, no lone surrogates).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.reg"));
    RegistryChange change;
    QStringList written;
    while (written.size() < 200) {
        const QString name = randomName();
        if (!isSafeValueName(name))
            continue;
        written.append(name);
        change.setValue(name, QString::number(written.size()));
    }
    QVERIFY(FontRegistry::change(path, change).ok());
    const RegistrySnapshot snapshot = FontRegistry::read(path);
    QCOMPARE(snapshot.file->unparsedLineCount(), 0);
    for (const QString& name : std::as_const(written))
        QVERIFY2(snapshot.value(name).has_value(), qPrintable(QStringLiteral("seed %1").arg(seed)));
}

void TestFontService::roundTripsValueNames() {
    QFETCH(QString, name);
    QFETCH(QString, data);
    RegistryFile file = RegistryFile::empty();
    file.setValue(QStringLiteral("before"), QStringLiteral("b.ttf"));
    file.setValue(name, data);
    file.setValue(QStringLiteral("after"), QStringLiteral("a.ttf"));
    const QByteArray bytes = file.serialize();
    QCOMPARE(bytes.count('\n'), 5); // one line per value, whatever the name holds

    const RegistryFile again = RegistryFile::parse(bytes);
    QCOMPARE(again.unparsedLineCount(), 0);
    QCOMPARE(again.valueCount(), 3);
    QCOMPARE(again.value(name), std::optional<QString>(data));
    QCOMPARE(again.value(QStringLiteral("after")), std::optional<QString>(QStringLiteral("a.ttf")));
    QCOMPARE(again.serialize(), bytes);
}

void TestFontService::comparesNamesWithoutCase() {
    RegistryFile file = RegistryFile::empty();
    file.setValue(QStringLiteral("Arial Bold (TrueType)"), QStringLiteral("arialbd.ttf"));
    QCOMPARE(file.value(QStringLiteral("ARIAL BOLD (truetype)")),
             std::optional<QString>(QStringLiteral("arialbd.ttf")));
    QCOMPARE(file.value(QStringLiteral("Ärial Bold (TrueType)")), std::nullopt);

    file.setValue(QStringLiteral("arial bold (TRUETYPE)"), QStringLiteral("new.ttf"));
    QCOMPARE(file.valueCount(), 1);
    QCOMPARE(file.value(QStringLiteral("Arial Bold (TrueType)")),
             std::optional<QString>(QStringLiteral("new.ttf")));

    // A hand-edited file with the same name twice: one delete removes both.
    RegistryFile twice = RegistryFile::parse("\"N\" = \"1.ttf\"\n\"n\" = \"2.ttf\"\n");
    QCOMPARE(twice.value(QStringLiteral("n")), std::optional<QString>(QStringLiteral("1.ttf")));
    QVERIFY(twice.deleteValue(QStringLiteral("N")));
    QCOMPARE(twice.value(QStringLiteral("n")), std::nullopt);
    QVERIFY(!twice.deleteValue(QStringLiteral("N")));
}

void TestFontService::keepsUnparsedLines() {
    const QByteArray foreign[] = {
        QByteArray("\"unclosed = \"x.ttf\""),     QByteArray("[version 2] \"A\" = \"a.ttf\""),
        QByteArray("\"bad escape \\q\" = \"x\""), QByteArray("\"raw \xff\xfe bytes\" = \"x\""),
        QByteArray("\"trailing\" = \"x\" junk"),  QByteArray("\"windows line\" = \"w.ttf\"\r"),
    };
    QByteArray bytes = "# header\n\"Keep (TrueType)\" = \"keep.ttf\"\n";
    for (const QByteArray& line : foreign)
        bytes += line + '\n';

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.reg"));
    writeAll(path, bytes);
    QVERIFY(setValue(path, QStringLiteral("New (TrueType)"), QStringLiteral("new.ttf")).ok());

    const QByteArray written = readAll(path);
    QVERIFY(written.startsWith(bytes)); // every old line byte for byte, the new value after them
    const RegistryFile file = RegistryFile::parse(written);
    QCOMPARE(file.unparsedLineCount(), 5); // the CR LF line is read as a value
    QCOMPARE(file.value(QStringLiteral("windows line")), std::optional<QString>(QStringLiteral("w.ttf")));
    QCOMPARE(file.value(QStringLiteral("new (truetype)")), std::optional<QString>(QStringLiteral("new.ttf")));
    QCOMPARE(file.value(QStringLiteral("Keep (TrueType)")),
             std::optional<QString>(QStringLiteral("keep.ttf")));
}

void TestFontService::readsMissingAndUnreadable() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.reg"));
    QCOMPARE(FontRegistry::read(path).state, RegistryState::Missing);
    QCOMPARE(FontRegistry::read(dir.filePath(QStringLiteral("no/such/dir/fonts.reg"))).state,
             RegistryState::Missing);

    QVERIFY(QDir().mkdir(path)); // a directory where the file should be cannot be read
    QCOMPARE(FontRegistry::read(path).state, RegistryState::Unreadable);
    QVERIFY(QDir().rmdir(path));

    writeAll(path, "\"A\" = \"a.ttf\"\n");
    QCOMPARE(FontRegistry::read(path).state, RegistryState::Readable);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const auto seen = runAsNobody({QStringLiteral("state"), path});
    if (!seen)
        QSKIP("cannot run a child process as nobody here (needs root and setpriv)");
    QCOMPARE(*seen, QByteArray("unreadable"));
}

void TestFontService::readerNoticesChanges() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.reg"));
    writeAll(path, "\"A\" = \"1.ttf\"\n");
    const RegistrySnapshot first = FontRegistry::read(path);
    QCOMPARE(first.value(QStringLiteral("A")), std::optional<QString>(QStringLiteral("1.ttf")));
    QCOMPARE(FontRegistry::read(path).file, first.file); // unchanged: not parsed again

    // Replaced by another program with a file of the same size.
    const QString other = dir.filePath(QStringLiteral("other"));
    writeAll(other, "\"A\" = \"2.ttf\"\n");
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
    QCOMPARE(FontRegistry::read(path).value(QStringLiteral("A")),
             std::optional<QString>(QStringLiteral("2.ttf")));

    // Edited in place.
    writeAll(path, "\"A\" = \"three.ttf\"\n");
    QCOMPARE(FontRegistry::read(path).value(QStringLiteral("A")),
             std::optional<QString>(QStringLiteral("three.ttf")));

    // Changed through the service, again and again.
    for (int i = 0; i < 20; ++i) {
        QVERIFY(setValue(path, QStringLiteral("A"), QString::number(i)).ok());
        QCOMPARE(FontRegistry::read(path).value(QStringLiteral("a")),
                 std::optional<QString>(QString::number(i)));
    }
    QVERIFY(QFile::remove(path));
    QCOMPARE(FontRegistry::read(path).state, RegistryState::Missing);
}

void TestFontService::changeIsAtomicAndReadable() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("var/lib/fonts.reg"));
    const ScopedUmask umask(077);
    QVERIFY(setValue(path, QStringLiteral("A (TrueType)"), QStringLiteral("a.ttf")).ok());
    QCOMPARE(modeOf(path), mode_t(0644));
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("var/lib"))), mode_t(0755));
    const QString lock = fontRegistryLockPath(path);
    const ino_t lockInode = inodeOf(lock);
    QVERIFY(lockInode != 0);

    // A temporary left by a writer that was killed goes at the next change; the lock file stays.
    writeAll(path + QStringLiteral(".tmp-AbC123"), "half");
    const ino_t before = inodeOf(path);
    QVERIFY(setValue(path, QStringLiteral("B (TrueType)"), QStringLiteral("b.ttf")).ok());
    QVERIFY(inodeOf(path) != before); // replaced by rename, never rewritten in place
    QCOMPARE(inodeOf(lock), lockInode);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("var/lib"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("fonts.reg"), QStringLiteral("fonts.reg.lock")}));

    const RegistrySnapshot snapshot = FontRegistry::read(path);
    QCOMPARE(snapshot.file->valueCount(), 2);
    QVERIFY(readAll(path).startsWith('#')); // a new file explains itself
}

void TestFontService::changeLeavesUnreadableRegistry() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.reg"));
    QVERIFY(QDir().mkdir(path));
    const FontResult result = setValue(path, QStringLiteral("A"), QStringLiteral("a.ttf"));
    QCOMPARE(result.error(), FontError::WrongKind);
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(!result.text().isEmpty());
}

void TestFontService::deleteIfDataOnlyMatching() {
    RegistryFile file = RegistryFile::empty();
    file.setValue(QStringLiteral("Mine"), QStringLiteral("mine.ttf"));
    file.setValue(QStringLiteral("Theirs"), QStringLiteral("theirs.ttf"));
    RegistryChange change;
    change.deleteValueIfData(QStringLiteral("mine"),
                             {QStringLiteral("mine.ttf"), QStringLiteral("mine.otf")});
    change.deleteValueIfData(QStringLiteral("theirs"),
                             {QStringLiteral("mine.ttf"), QStringLiteral("mine.otf")});
    change.deleteValueIfData(QStringLiteral("absent"), {QStringLiteral("absent.ttf")});
    QVERIFY(change.applyTo(file));
    QCOMPARE(file.value(QStringLiteral("Mine")), std::nullopt);
    QCOMPARE(file.value(QStringLiteral("Theirs")), std::optional<QString>(QStringLiteral("theirs.ttf")));

    RegistryChange nothing;
    nothing.deleteValue(QStringLiteral("absent"));
    QVERIFY(!nothing.applyTo(file));
}

void TestFontService::concurrentWritersLoseNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.reg"));
    constexpr int kEach = 150;
    QProcess* a = startChild(this, {QStringLiteral("write"), path, QStringLiteral("a"), QStringLiteral("0"),
                                    QString::number(kEach)});
    QProcess* b = startChild(this, {QStringLiteral("write"), path, QStringLiteral("b"), QStringLiteral("0"),
                                    QString::number(kEach)});
    QVERIFY(a->waitForFinished(120000));
    QVERIFY(b->waitForFinished(120000));
    QCOMPARE(a->exitCode(), 0);
    QCOMPARE(b->exitCode(), 0);

    const RegistrySnapshot snapshot = FontRegistry::read(path);
    QCOMPARE(snapshot.file->valueCount(), 2 * kEach);
    for (int i = 0; i < kEach; ++i) {
        QVERIFY(snapshot.value(QStringLiteral("a%1").arg(i)));
        QVERIFY(snapshot.value(QStringLiteral("b%1").arg(i)));
    }
}

void TestFontService::killedWriterLeavesValidRegistry() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.reg"));
    // A registry of some size, so that kills land while the file is read, written and renamed.
    RegistryFile base = RegistryFile::empty();
    constexpr int kBase = 3000;
    constexpr int kRounds = 40;
    for (int i = 0; i < kBase; ++i)
        base.setValue(QStringLiteral("Base Family %1 (TrueType)").arg(i),
                      QStringLiteral("base%1.ttf").arg(i));
    writeAll(path, base.serialize());

    int written = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < kRounds; ++round) {
        QProcess* child = startChild(this, {QStringLiteral("write"), path, QStringLiteral("k"),
                                            QString::number(written), QStringLiteral("-1")});
        QVERIFY(child->waitForReadyRead(30000));
        QTest::qWait(static_cast<int>(
            QRandomGenerator::global()->bounded(1, 30))); // the moment of the kill is the point
        ::kill(static_cast<pid_t>(child->processId()), SIGKILL);
        QVERIFY(child->waitForFinished(30000));
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        if (!QDir(dir.path()).entryList({QStringLiteral("fonts.reg.tmp-*")}, QDir::Files).isEmpty())
            ++killedMidWrite;

        const RegistryFile file = RegistryFile::parse(readAll(path));
        QCOMPARE(file.unparsedLineCount(), 0);
        const qsizetype added = file.valueCount() - kBase;
        QVERIFY(added >= written); // nothing that was written before is lost
        for (qsizetype i = 0; i < added; ++i)
            QVERIFY2(file.value(QStringLiteral("k%1").arg(i)), qPrintable(QStringLiteral("k%1 lost").arg(i)));
        QVERIFY(file.value(QStringLiteral("Base Family %1 (TrueType)").arg(kBase - 1)));
        written = static_cast<int>(added);
        delete child;
    }
    // The lock died with the writer: the next change goes through.
    QVERIFY(setValue(path, QStringLiteral("after"), QStringLiteral("after.ttf")).ok());
    QVERIFY(written > 0);
    qInfo("%d of %d kills landed while a temporary registry was being written", killedMidWrite, kRounds);
}

void TestFontService::copiesWholeFilesByRename() {
    QTemporaryDir dir;
    const QString collection = dir.filePath(QStringLiteral("collection"));
    const QString source = collection + QStringLiteral("/truetype/src.ttf");
    const QString folder = dir.filePath(QStringLiteral("fonts/"));
    const QString registry = dir.filePath(QStringLiteral("fonts.reg"));
    QVERIFY(QDir().mkpath(collection + QStringLiteral("/truetype")));
    QByteArray content = fontBytes(300000);
    for (int i = 4; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    writeAll(source, content);
    QVERIFY(::chmod(QFile::encodeName(source).constData(), 0600) == 0);
    const ScopedUmask umask(077);

    const auto copy = [&] {
        LocalFontTransaction transaction(folder, registry);
        const FontResult staged = transaction.copyFontFile(collection, source, QStringLiteral("Font.ttf"));
        QVERIFY2(staged.ok(), qPrintable(staged.text()));
        // Nothing is in place before the commit.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("Font.ttf")) ||
                readAll(folder + QStringLiteral("Font.ttf")) != readAll(source));
        const FontResult committed = transaction.commit();
        QVERIFY2(committed.ok(), qPrintable(committed.text()));
    };
    copy();
    const QString target = folder + QStringLiteral("Font.ttf");
    QCOMPARE(readAll(target), content);
    QCOMPARE(modeOf(target), mode_t(0644));
    QCOMPARE(modeOf(folder), mode_t(0755));

    // A program that has the old file mapped keeps seeing it whole after a second install.
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    void* mapped = ::mmap(nullptr, static_cast<size_t>(content.size()), PROT_READ, MAP_SHARED, fd, 0);
    QVERIFY(mapped != MAP_FAILED);
    writeAll(source, fontBytes(1000, 'n'));
    copy();
    QCOMPARE(readAll(target), fontBytes(1000, 'n'));
    QCOMPARE(QByteArray(static_cast<const char*>(mapped), content.size()), content);
    ::munmap(mapped, static_cast<size_t>(content.size()));
    ::close(fd);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Font.ttf")});
}

void TestFontService::sourcesTrustedForNothing_data() {
    // How the collection's truetype/x.ttf is made: "bytes:HEX", "dir", "link:TARGET" (relative to
    // truetype/), "secret-link" (an absolute link to a root-only file outside the collection),
    // "device", "missing".
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FontError>("error");
    const QByteArray filler(100, 'f');
    QTest::newRow("TrueType") << "bytes" << QByteArray::fromHex("00010000") + filler << FontError::None;
    QTest::newRow("OpenType") << "bytes" << QByteArray("OTTO") + filler << FontError::None;
    QTest::newRow("Apple TrueType") << "bytes" << QByteArray("true") + filler << FontError::None;
    QTest::newRow("font collection") << "bytes" << QByteArray("ttcf") + filler << FontError::None;
    QTest::newRow("signature alone") << "bytes" << QByteArray("OTTO") << FontError::None;
    QTest::newRow("empty file") << "bytes" << QByteArray() << FontError::NotAFont;
    QTest::newRow("three bytes") << "bytes" << QByteArray("OTT") << FontError::NotAFont;
    QTest::newRow("text") << "bytes" << QByteArray("#!/bin/sh\necho hello\n") << FontError::NotAFont;
    QTest::newRow("signature later") << "bytes" << QByteArray("xOTTO") + filler << FontError::NotAFont;
    QTest::newRow("missing") << "missing" << QByteArray() << FontError::SourceMissing;
    QTest::newRow("directory") << "dir" << QByteArray() << FontError::SourceRefused;
    QTest::newRow("character device") << "device" << QByteArray() << FontError::SourceRefused;
    QTest::newRow("absolute link to a root-only file outside")
        << "secret-link" << QByteArray() << FontError::SourceRefused;
    QTest::newRow("relative link out") << "link:../../secret.ttf" << QByteArray() << FontError::SourceRefused;
    QTest::newRow("link within the collection")
        << "link:../opentype/x.otf" << QByteArray("OTTO") + filler << FontError::None;
    // A sparse file costs its owner a few blocks and its copy all of them.
    QTest::newRow("sparse") << "sparse:8388608" << QByteArray("OTTO") << FontError::TooLarge;
    QTest::newRow("larger than 64 MiB") << "sparse:67108865" << QByteArray("OTTO") << FontError::TooLarge;
}

void TestFontService::sourcesTrustedForNothing() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(FontError, error);
    QTemporaryDir dir;
    const QString collection = dir.filePath(QStringLiteral("collection"));
    const QString source = collection + QStringLiteral("/truetype/x.ttf");
    const QString folder = dir.filePath(QStringLiteral("fonts/"));
    QVERIFY(QDir().mkpath(collection + QStringLiteral("/truetype")));
    QVERIFY(QDir().mkpath(collection + QStringLiteral("/opentype")));
    // A secret beside the collection that only root may read, with a font's signature.
    const QString secret = dir.filePath(QStringLiteral("secret.ttf"));
    writeAll(secret, fontBytes(64, 's'));
    QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0600) == 0);

    if (kind == QLatin1String("bytes")) {
        writeAll(source, bytes);
    } else if (kind == QLatin1String("dir")) {
        QVERIFY(QDir().mkpath(source));
    } else if (kind == QLatin1String("device")) {
        if (::mknod(QFile::encodeName(source).constData(), S_IFCHR | 0644, makedev(1, 5)) != 0)
            QSKIP("cannot make a device node here (needs root)");
    } else if (kind == QLatin1String("secret-link")) {
        QVERIFY(QFile::link(secret, source));
    } else if (kind.startsWith(QLatin1String("sparse:"))) {
        writeAll(source, bytes);
        QVERIFY(::truncate(QFile::encodeName(source).constData(), kind.mid(7).toLongLong()) == 0);
    } else if (kind.startsWith(QLatin1String("link:"))) {
        if (!bytes.isEmpty())
            writeAll(collection + QStringLiteral("/opentype/x.otf"), bytes);
        QVERIFY(::symlink(QFile::encodeName(kind.mid(5)).constData(),
                          QFile::encodeName(source).constData()) == 0);
    }

    LocalFontTransaction transaction(folder, dir.filePath(QStringLiteral("fonts.reg")));
    QVERIFY(transaction.startResult().ok());
    const FontResult result = transaction.copyFontFile(collection, source, QStringLiteral("x.ttf"));
    QCOMPARE(result.error(), error);
    QCOMPARE(result.ok(), result.firstText().isEmpty());
    if (!result.ok())
        QVERIFY2(result.firstText().contains(source), qPrintable(result.firstText())); // says which file
    QVERIFY(transaction.commit().ok());
    if (error == FontError::None) {
        QCOMPARE(readAll(folder + QStringLiteral("x.ttf")), bytes);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"x.ttf"});
    } else {
        // Nothing arrived, not even a temporary.
        QCOMPARE(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }
}

void TestFontService::unchangeableRegistryCopiesNothing_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<FontError>("error");
    QTest::newRow("registry is a directory") << "dir:fonts.reg" << FontError::WrongKind;
    QTest::newRow("registry is a FIFO") << "fifo:fonts.reg" << FontError::WrongKind;
    QTest::newRow("lock is a directory") << "dir:fonts.reg.lock" << FontError::WrongKind;
    QTest::newRow("lock is a dangling link") << "link:fonts.reg.lock" << FontError::WrongKind;
    QTest::newRow("lock is a link to a file") << "filelink:fonts.reg.lock" << FontError::WrongKind;
}

void TestFontService::unchangeableRegistryCopiesNothing() {
    QFETCH(QString, setup);
    QFETCH(FontError, error);
    QTemporaryDir dir;
    const QString kind = setup.section(u':', 0, 0);
    const QString path = dir.filePath(setup.section(u':', 1));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    if (kind == QLatin1String("dir"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere, path));
    else if (kind == QLatin1String("filelink")) {
        writeAll(elsewhere, "");
        QVERIFY(QFile::link(elsewhere, path));
    }
    const QString collection = dir.filePath(QStringLiteral("collection"));
    writeAll(collection + QStringLiteral("/truetype/x.ttf"), fontBytes(64));
    const QString folder = dir.filePath(QStringLiteral("fonts/"));
    QVERIFY(QDir().mkpath(folder));

    LocalFontTransaction transaction(folder, dir.filePath(QStringLiteral("fonts.reg")));
    QCOMPARE(transaction.startResult().error(), error);
    QVERIFY2(transaction.startResult().firstText().contains(path),
             qPrintable(transaction.startResult().firstText()));
    QCOMPARE(
        transaction.copyFontFile(collection, collection + QStringLiteral("/truetype/x.ttf"), "x.ttf").error(),
        error);
    RegistryChange change;
    change.setValue(QStringLiteral("X (TrueType)"), QStringLiteral("x.ttf"));
    QVERIFY(!transaction.changeRegistry(change).ok());
    QVERIFY(!transaction.commit().ok());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(!QFileInfo::exists(elsewhere) || kind == QLatin1String("filelink"));
    if (kind == QLatin1String("filelink"))
        QCOMPARE(readAll(elsewhere), QByteArray());
}

void TestFontService::staleTemporariesGoUnderTheLock() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("fonts/"));
    const QString registry = dir.filePath(QStringLiteral("fonts.reg"));
    QVERIFY(QDir().mkpath(folder));
    const QStringList stale{QStringLiteral(".lettrino-AbC123"), QStringLiteral(".lettrino-zzzzzz")};
    const QStringList kept{QStringLiteral(".lettrino-AbC12"), QStringLiteral(".lettrino-AbC1234"),
                           QStringLiteral(".lettrino-Ab.123"), QStringLiteral("lettrino-AbC123"),
                           QStringLiteral("Font.ttf")};
    for (const QString& name : stale + kept)
        writeAll(folder + name, "x");
    QVERIFY(QDir().mkdir(folder + QStringLiteral(".lettrino-Dir123"))); // not a file: not ours
    writeAll(registry + QStringLiteral(".tmp-XyZ789"), "half");

    {
        LocalFontTransaction transaction(folder, registry);
        QVERIFY(transaction.startResult().ok());
        QStringList expected = kept + QStringList{QStringLiteral(".lettrino-Dir123")};
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name),
                 expected);
        QVERIFY(!QFileInfo::exists(registry + QStringLiteral(".tmp-XyZ789")));
    }
    // A transaction that ends without commit leaves no temporary of its own.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("fonts.reg*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("fonts.reg.lock")});
}

void TestFontService::createsFoldersReadableByAll() {
    QTemporaryDir dir;
    const ScopedUmask umask(077);
    const QString deep = dir.filePath(QStringLiteral("a/b/c"));
    QVERIFY(ensureDirectory(deep));
    QCOMPARE(modeOf(deep), mode_t(0755));
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("a"))), mode_t(0755));
    writeAll(dir.filePath(QStringLiteral("file")), "x");
    QVERIFY(!ensureDirectory(dir.filePath(QStringLiteral("file"))));
    QVERIFY(!ensureDirectory(dir.filePath(QStringLiteral("file/sub"))));
}

void TestFontService::pathsFromEnvironment_data() {
    QTest::addColumn<QByteArray>("fontsDir");
    QTest::addColumn<QByteArray>("registry");
    QTest::addColumn<QString>("expectedFolder");
    QTest::addColumn<QString>("expectedRegistry");
    const QString defFolder = QStringLiteral("/usr/local/share/fonts/lettrino/");
    const QString defRegistry = QStringLiteral("/var/lib/lettrino/fonts.reg");
    QTest::newRow("empty") << QByteArray() << QByteArray() << defFolder << defRegistry;
    QTest::newRow("relative") << QByteArray("fonts") << QByteArray("./fonts.reg") << defFolder << defRegistry;
    QTest::newRow("absolute") << QByteArray("/srv/f") << QByteArray("/srv/r.reg") << QStringLiteral("/srv/f/")
                              << QStringLiteral("/srv/r.reg");
    QTest::newRow("untidy") << QByteArray("/srv//f/./") << QByteArray("/srv/x/../r.reg")
                            << QStringLiteral("/srv/f/") << QStringLiteral("/srv/r.reg");
}

void TestFontService::pathsFromEnvironment() {
    QFETCH(QByteArray, fontsDir);
    QFETCH(QByteArray, registry);
    const ScopedEnv a("LETTRINO_FONTS_DIR", fontsDir);
    const ScopedEnv b("LETTRINO_FONT_REGISTRY", registry);
    QTEST(fontsFolderPath(), "expectedFolder");
    QTEST(fontRegistryPath(), "expectedRegistry");
}

// The user's own places follow the XDG base directory rules, as fontconfig reads them: an unset,
// empty or relative XDG_DATA_HOME means ~/.local/share.
void TestFontService::userPathsFromEnvironment_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QString>("expectedFolder");
    QTest::addColumn<QString>("expectedRegistry");
    const QString defFolder = QStringLiteral("/home/ada/.local/share/fonts/lettrino/");
    const QString defRegistry = QStringLiteral("/home/ada/.local/share/lettrino/fonts.reg");
    QTest::newRow("unset") << false << QByteArray() << defFolder << defRegistry;
    QTest::newRow("empty") << true << QByteArray() << defFolder << defRegistry;
    QTest::newRow("relative") << true << QByteArray("data") << defFolder << defRegistry;
    QTest::newRow("absolute") << true << QByteArray("/srv/ada") << QStringLiteral("/srv/ada/fonts/lettrino/")
                              << QStringLiteral("/srv/ada/lettrino/fonts.reg");
    QTest::newRow("untidy") << true << QByteArray("/srv//x/../ada/")
                            << QStringLiteral("/srv/ada/fonts/lettrino/")
                            << QStringLiteral("/srv/ada/lettrino/fonts.reg");
}

void TestFontService::userPathsFromEnvironment() {
    QFETCH(bool, set);
    QFETCH(QByteArray, dataHome);
    const ScopedEnv home("HOME", "/home/ada");
    const ScopedEnv data("XDG_DATA_HOME", dataHome);
    if (!set)
        qunsetenv("XDG_DATA_HOME");
    QTEST(userFontsFolderPath(), "expectedFolder");
    QTEST(userFontRegistryPath(), "expectedRegistry");
}

void TestFontService::safeNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fileName");
    QTest::addColumn<bool>("valueName");
    QTest::newRow("plain") << QStringLiteral("DejaVuSans.ttf") << true << true;
    QTest::newRow("spaces and accents") << QStringLiteral("Größe Bold.ttf") << true << true;
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("slash") << QStringLiteral("../etc/passwd") << false << true;
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false << true;
    QTest::newRow("backslash") << QStringLiteral("..\\x.ttf") << false << true;
    QTest::newRow("dot dot inside") << QStringLiteral("a..ttf") << false << true;
    QTest::newRow("NUL") << QString(QStringLiteral("a%1.ttf").arg(QChar(0))) << false << false;
    QTest::newRow("newline") << QStringLiteral("a\n.ttf") << false << false;
    QTest::newRow("DEL") << QStringLiteral("a\x7F.ttf") << false << false;
    QTest::newRow("C1 control") << QStringLiteral("a\u0085.ttf") << false << false;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << false << false;
    QTest::newRow("512 characters") << QString(512, u'a') << true << true;
    QTest::newRow("513 characters") << QString(513, u'a') << false << false;
}

void TestFontService::safeNames() {
    QFETCH(QString, name);
    QTEST(isSafeFontFileName(name), "fileName");
    QTEST(isSafeValueName(name), "valueName");
}

void TestFontService::rightsFollowWritability() {
    QTemporaryDir dir;
    const QString fonts = dir.filePath(QStringLiteral("fonts"));
    const QString registry = dir.filePath(QStringLiteral("reg/fonts.reg"));
    const ScopedEnv a("LETTRINO_FONTS_DIR", fonts.toUtf8());
    const ScopedEnv b("LETTRINO_FONT_REGISTRY", registry.toUtf8());
    QVERIFY(LocalFontStore().hasRights()); // neither exists yet; both can be created

    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const auto refused = runAsNobody({QStringLiteral("rights")});
    if (!refused)
        QSKIP("cannot run a child process as nobody here (needs root and setpriv)");
    QCOMPARE(*refused, QByteArray("no"));

    // The same user may once both places are writable for it: the test is about the folders.
    QVERIFY(QDir().mkpath(fonts) && QDir().mkpath(dir.filePath(QStringLiteral("reg"))));
    QVERIFY(::chmod(QFile::encodeName(fonts).constData(), 0777) == 0);
    QCOMPARE(runAsNobody({QStringLiteral("rights")}).value_or("?"),
             QByteArray("no")); // registry folder still not
    QVERIFY(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("reg"))).constData(), 0777) == 0);
    QCOMPARE(runAsNobody({QStringLiteral("rights")}).value_or("?"), QByteArray("yes"));
    writeAll(registry, "");
    QVERIFY(::chmod(QFile::encodeName(registry).constData(), 0644) == 0); // root's file, not nobody's
    QCOMPARE(runAsNobody({QStringLiteral("rights")}).value_or("?"), QByteArray("no"));
}

void TestFontService::refreshIsCoalescedAndNotWaitedFor() {
    // A stand-in for fc-cache on PATH that logs its arguments, notes when two run at once, and
    // runs until the test lets it end.
    QTemporaryDir dir;
    const QString log = fakeFcCache(dir, true);
    const ScopedEnv path("PATH",
                         QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
    const QString folder = dir.filePath(QStringLiteral("fonts/"));
    const QString lock = dir.filePath(QStringLiteral("fonts.reg.refresh"));
    const auto lines = [&](const QString& name) {
        return QString::fromUtf8(readAll(log + u'/' + name)).split(u'\n', Qt::SkipEmptyParts);
    };

    refreshFontCacheOf(folder, lock);
    QTRY_COMPARE(lines(QStringLiteral("starts")).size(), 1); // running, and no longer waiting
    // Nine more changes while it runs: each call returns at once (the refresh that runs cannot
    // end before "go"), and all of them together wait as one.
    for (int i = 0; i < 9; ++i)
        refreshFontCacheOf(folder, lock);
    QCOMPARE(lines(QStringLiteral("starts")).size(), 1);
    QVERIFY(lines(QStringLiteral("ends")).isEmpty());

    writeAll(log + QStringLiteral("/go"), "");
    QTRY_COMPARE(lines(QStringLiteral("ends")).size(), 2);
    QCOMPARE(lines(QStringLiteral("starts")), QStringList(2, folder)); // a plain rescan of the folder, no -f
    QVERIFY(!QFileInfo::exists(log + QStringLiteral("/overlap")));
    QVERIFY(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
}

void TestFontService::refreshOutlastsOthersLocks() {
    // The refresh lock of an earlier version, which every user could open, and another user holding
    // shared locks on it: neither the running nor the waiting refresh may be held up by them.
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString log = fakeFcCache(dir, false);
    const ScopedEnv path("PATH",
                         QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
    const QString folder = dir.filePath(QStringLiteral("fonts/"));
    const QString lock = dir.filePath(QStringLiteral("fonts.reg.refresh"));
    const auto starts = [&] {
        return QString::fromUtf8(readAll(log + QStringLiteral("/starts"))).split(u'\n', Qt::SkipEmptyParts);
    };
    writeAll(lock, "");
    QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0644) == 0);
    QProcess* other = startAsNobody(this, {QStringLiteral("readlock"), lock});
    if (!other)
        QSKIP("cannot run a child process as nobody here (needs root and setpriv)");
    QCOMPARE(firstLine(other), QByteArray("held"));

    QVERIFY(refreshFontCacheOf(folder, lock).ok());
    QTRY_COMPARE_WITH_TIMEOUT(starts().size(), 1, 10000);
    QCOMPARE(modeOf(lock), mode_t(0600));
    QCOMPARE(runAsNobody({QStringLiteral("readlock"), lock, QStringLiteral("once")}).value_or("?"),
             QByteArray("refused\n"));
    endChild(other);

    // A refresh of our own that does not end holds the next one up for the wait only.
    QProcess* stuck = startChild(this, {QStringLiteral("writelock"), lock});
    QCOMPARE(firstLine(stuck), QByteArray("held"));
    QVERIFY(refreshFontCacheOf(folder, lock, std::chrono::milliseconds(300)).ok());
    QTRY_COMPARE_WITH_TIMEOUT(starts().size(), 2, 10000);
    endChild(stuck);
    QVERIFY(waitForFontCacheRefresh(lock, 10000));
}

void TestFontService::lockIsPrivateAndItsWaitBounded() {
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString registry = dir.filePath(QStringLiteral("fonts.reg"));
    const QString lock = fontRegistryLockPath(registry);
    const QString folder = dir.filePath(QStringLiteral("fonts/"));
    // An earlier version's lock, which every user could open (and flock through a read-only
    // descriptor), becomes private at the next change; a new one is private from the start.
    writeAll(lock, "");
    QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0644) == 0);
    QVERIFY(setValue(registry, QStringLiteral("A (TrueType)"), QStringLiteral("a.ttf")).ok());
    QCOMPARE(modeOf(lock), mode_t(0600));
    const auto other = runAsNobody({QStringLiteral("readlock"), lock, QStringLiteral("once")});
    if (other)
        QCOMPARE(*other, QByteArray("refused\n"));
    QTemporaryDir fresh;
    QVERIFY(
        setValue(fresh.filePath(QStringLiteral("fonts.reg")), QStringLiteral("A"), QStringLiteral("a")).ok());
    QCOMPARE(modeOf(fontRegistryLockPath(fresh.filePath(QStringLiteral("fonts.reg")))), mode_t(0600));

    // A change that holds the lock longer than the wait: the next one gives up, naming the lock,
    // and changes nothing.
    QProcess* holder = startChild(this, {QStringLiteral("hold"), registry});
    QCOMPARE(firstLine(holder), QByteArray("ready"));
    const QByteArray before = readAll(registry);
    writeAll(dir.filePath(QStringLiteral("collection/truetype/x.ttf")), fontBytes(64));
    {
        LocalFontTransaction transaction(folder, registry, FontLimits{std::chrono::milliseconds(300)});
        QCOMPARE(transaction.startResult().error(), FontError::LockFailed);
        QVERIFY2(transaction.startResult().firstText().contains(lock),
                 qPrintable(transaction.startResult().firstText()));
        QVERIFY(!transaction
                     .copyFontFile(dir.filePath(QStringLiteral("collection")),
                                   dir.filePath(QStringLiteral("collection/truetype/x.ttf")),
                                   QStringLiteral("x.ttf"))
                     .ok());
        RegistryChange change;
        change.setValue(QStringLiteral("X (TrueType)"), QStringLiteral("x.ttf"));
        QVERIFY(!transaction.changeRegistry(change).ok());
        QVERIFY(!transaction.commit().ok());
    }
    QCOMPARE(readAll(registry), before);
    QVERIFY(!QFileInfo::exists(folder));
    endChild(holder);
    QVERIFY(setValue(registry, QStringLiteral("B"), QStringLiteral("b.ttf")).ok()); // free again
}

void TestFontService::registryKeepsItsModeAndOwner() {
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("fonts.reg"));
    QVERIFY(setValue(registry, QStringLiteral("A"), QStringLiteral("a.ttf")).ok());
    QCOMPARE(modeOf(registry), mode_t(0644)); // a new one is readable by all
    // Made private by its owner: it stays so when it is rewritten, and stays its owner's.
    QVERIFY(::chmod(QFile::encodeName(registry).constData(), 0600) == 0);
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::chown(QFile::encodeName(registry).constData(), 65534, 65534) == 0);
    QVERIFY(setValue(registry, QStringLiteral("B"), QStringLiteral("b.ttf")).ok());
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(registry).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    if (root) {
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid_t(65534));
    }
    QCOMPARE(FontRegistry::read(registry).value(QStringLiteral("B")),
             std::optional<QString>(QStringLiteral("b.ttf")));
}

void TestFontService::operationsStayWithinTheirLimits() {
    QTemporaryDir dir;
    const QString collection = dir.filePath(QStringLiteral("collection"));
    const QString folder = dir.filePath(QStringLiteral("fonts/"));
    const QString registry = dir.filePath(QStringLiteral("fonts.reg"));
    for (const char* name : {"a", "b", "c"})
        writeAll(collection + QStringLiteral("/truetype/%1.ttf").arg(QLatin1String(name)), fontBytes(1000));
    writeAll(collection + QStringLiteral("/truetype/big.ttf"), fontBytes(1001));
    const auto source = [&](const QString& name) { return collection + QStringLiteral("/truetype/") + name; };
    FontLimits limits;
    limits.maxFontFileBytes = 1000;
    limits.maxFilesPerOperation = 2;

    {
        LocalFontTransaction transaction(folder, registry, limits);
        QVERIFY(transaction.copyFontFile(collection, source("a.ttf"), QStringLiteral("a.ttf")).ok());
        const FontResult big =
            transaction.copyFontFile(collection, source("big.ttf"), QStringLiteral("big.ttf"));
        QCOMPARE(big.error(), FontError::TooLarge);
        QVERIFY2(big.firstText().contains(source("big.ttf")), qPrintable(big.firstText()));
        QVERIFY(transaction.commit().ok());
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.ttf")});

    // One file more than an operation may change: none of it is applied.
    {
        LocalFontTransaction transaction(folder, registry, limits);
        QVERIFY(transaction.copyFontFile(collection, source("b.ttf"), QStringLiteral("b.ttf")).ok());
        QVERIFY(transaction.copyFontFile(collection, source("a.ttf"), QStringLiteral("a.ttf")).ok());
        QVERIFY(transaction.copyFontFile(collection, source("b.ttf"), QStringLiteral("b.ttf")).ok()); // again
        QCOMPARE(transaction.copyFontFile(collection, source("c.ttf"), QStringLiteral("c.ttf")).error(),
                 FontError::TooManyFiles);
        RegistryChange change;
        change.setValue(QStringLiteral("B (TrueType)"), QStringLiteral("b.ttf"));
        QCOMPARE(transaction.changeRegistry(change).error(), FontError::TooManyFiles);
        QCOMPARE(transaction.commit().error(), FontError::TooManyFiles);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.ttf")});
    QVERIFY(!QFileInfo::exists(registry));
}

void TestFontService::largeChangesInOnePass() {
    // Many values set and deleted in one change, among names that differ only in letter case and
    // the duplicates of a hand-edited file, against a plain map of the same edits.
    QByteArray bytes = "# hand-edited\n\"Dup\" = \"1.ttf\"\n\"DUP\" = \"2.ttf\"\njunk line\n";
    QMap<QString, QString> expected{{QStringLiteral("dup"), QStringLiteral("1.ttf")}};
    for (int i = 0; i < 5000; ++i) {
        bytes +=
            RegistryFile::encodeLine(QStringLiteral("Font %1").arg(i), QStringLiteral("f%1.ttf").arg(i)) +
            '\n';
        expected.insert(QStringLiteral("font %1").arg(i), QStringLiteral("f%1.ttf").arg(i));
    }
    RegistryFile file = RegistryFile::parse(bytes);
    QCOMPARE(file.dataOf(QStringLiteral("dup")),
             (QStringList{QStringLiteral("1.ttf"), QStringLiteral("2.ttf")}));
    RegistryChange change;
    for (int i = 0; i < 5000; i += 2) {
        change.deleteValue(QStringLiteral("FONT %1").arg(i));
        expected.remove(QStringLiteral("font %1").arg(i));
    }
    for (int i = 1; i < 5000; i += 10) {
        change.setValue(QStringLiteral("font %1").arg(i), QStringLiteral("new%1.otf").arg(i));
        expected.insert(QStringLiteral("font %1").arg(i), QStringLiteral("new%1.otf").arg(i));
    }
    for (int i = 0; i < 1000; i += 3) { // deleted above, set again
        change.setValue(QStringLiteral("Font %1").arg(i), QStringLiteral("back%1.ttf").arg(i));
        expected.insert(QStringLiteral("font %1").arg(i), QStringLiteral("back%1.ttf").arg(i));
    }
    change.setValue(QStringLiteral("dUP"), QStringLiteral("3.ttf")); // one value, in place of both
    expected.insert(QStringLiteral("dup"), QStringLiteral("3.ttf"));
    QVERIFY(change.applyTo(file));

    for (const RegistryFile& f : {file, RegistryFile::parse(file.serialize())}) {
        QMap<QString, QString> seen;
        int lines = 0;
        f.forEachValue([&](const QString& name, const QString& data) {
            seen.insert(name.toCaseFolded(), data);
            ++lines;
        });
        QCOMPARE(seen, expected);
        QCOMPARE(lines, expected.size()); // no duplicate comes back
        QCOMPARE(f.valueCount(), expected.size());
        QCOMPARE(f.unparsedLineCount(), 1);
    }
    QVERIFY(file.serialize().startsWith("# hand-edited\n\"dUP\" = \"3.ttf\"\njunk line\n"));
}

void TestFontService::killedRunLeavesNoUnregisteredFiles() {
    // What a run killed between its renames left: its list of files, of which those the registry
    // does not name go with the next change; the others stay.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("fonts/"));
    const QString registry = dir.filePath(QStringLiteral("fonts.reg"));
    QVERIFY(setValue(registry, QStringLiteral("Named (TrueType)"), QStringLiteral("named.ttf")).ok());
    for (const char* name : {"named.ttf", "orphan.ttf", "other.ttf"})
        writeAll(folder + QLatin1String(name), fontBytes(64));
    const QString journal = dir.filePath(LocalFontTransaction::journalName(QStringLiteral("fonts.reg")));
    writeAll(journal, "named.ttf\norphan.ttf\n../outside.ttf\n");
    writeAll(dir.filePath(QStringLiteral("outside.ttf")), "x");
    {
        LocalFontTransaction transaction(folder, registry);
        QVERIFY(transaction.startResult().ok());
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("named.ttf"), QStringLiteral("other.ttf")}));
    QVERIFY(!QFileInfo::exists(journal));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("outside.ttf"))));
}

void TestFontService::placesOfTheWrongKind_data() {
    // What stands where: "dir:", "file:" or "link:TARGET" per relative path, set up in order.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("fontsDir");
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("offending"); // empty: no problem
    QTest::newRow("nothing exists yet") << QStringList() << "a/fonts"
                                        << "b/fonts.reg" << QString();
    QTest::newRow("all in place") << QStringList{"dir:fonts", "file:fonts.reg", "file:fonts.reg.lock"}
                                  << "fonts"
                                  << "fonts.reg" << QString();
    QTest::newRow("fonts folder is a file") << QStringList{"file:fonts"} << "fonts"
                                            << "fonts.reg"
                                            << "fonts";
    QTest::newRow("fonts folder is a link to a file") << QStringList{"file:f", "link:f=fonts"} << "fonts"
                                                      << "fonts.reg"
                                                      << "fonts";
    QTest::newRow("fonts folder is a link to a folder") << QStringList{"dir:d", "link:d=fonts"} << "fonts"
                                                        << "fonts.reg" << QString();
    QTest::newRow("file on the way to the fonts folder") << QStringList{"file:share"} << "share/fonts"
                                                         << "fonts.reg"
                                                         << "share";
    QTest::newRow("registry is a directory") << QStringList{"dir:fonts.reg"} << "fonts"
                                             << "fonts.reg"
                                             << "fonts.reg";
    QTest::newRow("registry folder is a file") << QStringList{"file:lib"} << "fonts"
                                               << "lib/fonts.reg"
                                               << "lib";
    QTest::newRow("lock is a directory") << QStringList{"dir:fonts.reg.lock"} << "fonts"
                                         << "fonts.reg"
                                         << "fonts.reg.lock";
    QTest::newRow("lock is a dangling link") << QStringList{"link:elsewhere=fonts.reg.lock"} << "fonts"
                                             << "fonts.reg"
                                             << "fonts.reg.lock";
    QTest::newRow("lock is a FIFO") << QStringList{"fifo:fonts.reg.lock"} << "fonts"
                                    << "fonts.reg"
                                    << "fonts.reg.lock";
}

void TestFontService::placesOfTheWrongKind() {
    QFETCH(QStringList, setup);
    QFETCH(QString, fontsDir);
    QFETCH(QString, registry);
    QFETCH(QString, offending);
    QTemporaryDir dir;
    for (const QString& step : setup) {
        const QString kind = step.section(u':', 0, 0);
        const QString what = step.section(u':', 1);
        if (kind == QLatin1String("dir")) {
            QVERIFY(QDir().mkpath(dir.filePath(what)));
        } else if (kind == QLatin1String("file")) {
            writeAll(dir.filePath(what), "x");
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(what)).constData(), 0600) == 0);
        } else {
            const QString target = what.section(u'=', 0, 0);
            QVERIFY(QFile::link(dir.filePath(target), dir.filePath(what.section(u'=', 1))));
        }
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    const ScopedEnv a("LETTRINO_FONTS_DIR", QFile::encodeName(dir.filePath(fontsDir)));
    const ScopedEnv b("LETTRINO_FONT_REGISTRY", QFile::encodeName(dir.filePath(registry)));
    const FontResult problem = LocalFontStore().placesProblem();
    if (offending.isEmpty()) {
        QVERIFY2(problem.ok(), qPrintable(problem.text()));
        QVERIFY(problem.firstText().isEmpty());
    } else {
        QCOMPARE(problem.error(), FontError::WrongKind);
        QVERIFY2(problem.firstText().contains(dir.filePath(offending) + u' '),
                 qPrintable(problem.firstText()));
    }
    // Asking creates nothing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args.at(1) == QLatin1String("--child"))
        return runChild(args.mid(2));
    TestFontService test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontservice.moc"
