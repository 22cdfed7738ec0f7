// Reduced motion as the desktop asks for it: the XSETTINGS settings block parsed in both byte
// orders and refused when damaged; KDE's AnimationDurationFactor read from the user's kdeglobals
// before the system's; and DesktopMotion following a real XSETTINGS manager (Debian's xsettingsd)
// as it comes, changes its value and goes, and a kdeglobals written while the program runs.

#include "desktop/DesktopMotion.h"
#include "desktop/KdeGlobals.h"
#include "desktop/XSettings.h"
#include "desktop/XSettingsReader.h"
#include "support/PrivateXServer.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include <csignal>

Q_DECLARE_METATYPE(desktop::Motion)

namespace {

using desktop::Motion;

enum class Order { Little, Big };

// Writes a settings block as a manager does.
class BlockWriter {
public:
    explicit BlockWriter(Order order) : fOrder(order) {
        fBytes.append(char(order == Order::Big ? 1 : 0));
        fBytes.append(3, '\0');
        card32(7); // serial
        fCountAt = fBytes.size();
        card32(0);
    }
    BlockWriter& integer(QByteArrayView name, qint32 value) {
        header(0, name);
        card32(quint32(value));
        return *this;
    }
    BlockWriter& string(QByteArrayView name, QByteArrayView value) {
        header(1, name);
        card32(quint32(value.size()));
        fBytes.append(value);
        pad(value.size());
        return *this;
    }
    BlockWriter& colour(QByteArrayView name, quint16 r, quint16 g, quint16 b, quint16 a) {
        header(2, name);
        card16(r);
        card16(b);
        card16(g);
        card16(a);
        return *this;
    }
    QByteArray bytes() const {
        QByteArray block = fBytes;
        uchar count[4];
        fOrder == Order::Big ? qToBigEndian<quint32>(fCount, count) : qToLittleEndian<quint32>(fCount, count);
        block.replace(fCountAt, 4, reinterpret_cast<const char*>(count), 4);
        return block;
    }

private:
    void header(char type, QByteArrayView name) {
        ++fCount;
        fBytes.append(type);
        fBytes.append('\0');
        card16(quint16(name.size()));
        fBytes.append(name);
        pad(name.size());
        card32(3); // last change serial
    }
    void pad(qsizetype length) { fBytes.append((4 - length % 4) % 4, '\0'); }
    void card16(quint16 value) {
        uchar bytes[2];
        fOrder == Order::Big ? qToBigEndian(value, bytes) : qToLittleEndian(value, bytes);
        fBytes.append(reinterpret_cast<const char*>(bytes), 2);
    }
    void card32(quint32 value) {
        uchar bytes[4];
        fOrder == Order::Big ? qToBigEndian(value, bytes) : qToLittleEndian(value, bytes);
        fBytes.append(reinterpret_cast<const char*>(bytes), 4);
    }

    Order fOrder;
    QByteArray fBytes;
    qsizetype fCountAt = 0;
    quint32 fCount = 0;
};

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // As settings programs write: a new file renamed over the old one.
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    QVERIFY(file.commit());
}

} // namespace

class TestDesktopMotion : public QObject {
    Q_OBJECT
public:
    explicit TestDesktopMotion(const PrivateXServer& server) : fServer(server) {}

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!fServer.display().isEmpty(), fServer.error().constData());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        fXsettingsd = QStandardPaths::findExecutable(QStringLiteral("xsettingsd"));
        QVERIFY2(!fXsettingsd.isEmpty(), "xsettingsd is missing (scripts/bootstrap installs it)");
        QVERIFY(fConfig.isValid());
        // The user's and the system's configuration folders, both empty to begin with.
        qputenv("XDG_CONFIG_HOME", fConfig.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", fConfig.filePath(QStringLiteral("system")).toUtf8());
        QDir().mkpath(fConfig.filePath(QStringLiteral("home")));
        QDir().mkpath(fConfig.filePath(QStringLiteral("system")));
    }

    void cleanup() {
        stopManager();
        QFile::remove(fConfig.filePath(QStringLiteral("home/kdeglobals")));
        QFile::remove(fConfig.filePath(QStringLiteral("system/kdeglobals")));
    }

    void settingsBlocks_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("enableAnimations"); // -1: absent
        for (const Order order : {Order::Little, Order::Big}) {
            const char* tag = order == Order::Big ? "big-endian" : "little-endian";
            const QByteArray full = BlockWriter(order)
                                        .string("Net/ThemeName", "Adwaita")
                                        .colour("Gtk/Colour", 0xFFFF, 0x8000, 0, 0xFFFF)
                                        .integer("Net/EnableAnimations", 0)
                                        .string("Gtk/FontName", "Cantarell 11")
                                        .bytes();
            QTest::addRow("%s, animations off among other kinds", tag) << full << true << 0;
            QTest::addRow("%s, animations on", tag)
                << BlockWriter(order).integer("Net/EnableAnimations", 1).bytes() << true << 1;
            QTest::addRow("%s, no such setting", tag)
                << BlockWriter(order).integer("Net/DoubleClickTime", 400).bytes() << true << -1;
            // Cut anywhere inside the last setting: refused, never read past the end.
            QTest::addRow("%s, cut short", tag) << full.left(full.size() - 3) << false << -1;
        }
        QTest::newRow("empty") << QByteArray() << false << -1;
        QTest::newRow("unknown byte order") << QByteArray("\x05\0\0\0\0\0\0\0\0\0\0\0", 12) << false << -1;
        QByteArray wrongType = BlockWriter(Order::Little).integer("Net/EnableAnimations", 0).bytes();
        wrongType[12] = 9;
        QTest::newRow("unknown setting type") << wrongType << false << -1;
        QByteArray tooMany = BlockWriter(Order::Little).integer("Net/EnableAnimations", 0).bytes();
        tooMany[8] = 2;
        QTest::newRow("more settings than the block holds") << tooMany << false << -1;
        QByteArray hugeString = BlockWriter(Order::Little).string("Net/ThemeName", "x").bytes();
        // The string's length follows the 12-byte header, the setting's own 4, its 16-byte name
        // and its serial.
        hugeString.replace(36, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
        QTest::newRow("a string longer than the block") << hugeString << false << -1;
        // The name is used as an integer setting only when it is one.
        QTest::newRow("the name as a string")
            << BlockWriter(Order::Little).string("Net/EnableAnimations", "0").bytes() << true << -1;
    }
    void settingsBlocks() {
        QFETCH(QByteArray, block);
        QFETCH(bool, valid);
        QFETCH(int, enableAnimations);
        const auto settings = desktop::parseXSettings(block);
        QCOMPARE(settings.has_value(), valid);
        if (!settings)
            return;
        const auto value = desktop::xsettingsInteger(*settings, "Net/EnableAnimations");
        QCOMPARE(value.value_or(-1), enableAnimations);
        if (const auto font = settings->constFind("Gtk/FontName"); font != settings->cend()) {
            QCOMPARE(std::get<QString>(*font), QStringLiteral("Cantarell 11"));
            QCOMPARE(std::get<QColor>(settings->value("Gtk/Colour")),
                     QColor::fromRgba64(0xFFFF, 0x8000, 0, 0xFFFF));
        }
    }

    void kdeFactor_data() {
        QTest::addColumn<QByteArray>("user");   // empty: no file
        QTest::addColumn<QByteArray>("system"); // empty: no file
        QTest::addColumn<double>("factor");     // -1: none
        QTest::newRow("off") << QByteArray("[KDE]\nAnimationDurationFactor=0\n") << QByteArray() << 0.0;
        QTest::newRow("halved") << QByteArray("[KDE]\nAnimationDurationFactor=0.5\n") << QByteArray() << 0.5;
        QTest::newRow("other settings only")
            << QByteArray("[General]\nfont=Noto Sans,10,-1,5,50,0,0,0,0,0\n[KDE]\nSingleClick=false\n")
            << QByteArray() << -1.0;
        QTest::newRow("in another group")
            << QByteArray("[General]\nAnimationDurationFactor=0\n") << QByteArray() << -1.0;
        QTest::newRow("from the system's file")
            << QByteArray() << QByteArray("[KDE]\nAnimationDurationFactor=0\n") << 0.0;
        QTest::newRow("the user's before the system's")
            << QByteArray("[KDE]\nAnimationDurationFactor=1\n")
            << QByteArray("[KDE]\nAnimationDurationFactor=0\n") << 1.0;
        QTest::newRow("not a number")
            << QByteArray("[KDE]\nAnimationDurationFactor=fast\n") << QByteArray() << -1.0;
    }
    void kdeFactor() {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, system);
        QFETCH(double, factor);
        if (!user.isEmpty())
            writeFile(fConfig.filePath(QStringLiteral("home/kdeglobals")), user);
        if (!system.isEmpty())
            writeFile(fConfig.filePath(QStringLiteral("system/kdeglobals")), system);
        const QStringList files = desktop::kdeGlobalsFiles();
        QCOMPARE(files.value(0), fConfig.filePath(QStringLiteral("home/kdeglobals")));
        QCOMPARE(desktop::kdeAnimationDurationFactor(files).value_or(-1.0), factor);
    }

    void combined_data() {
        QTest::addColumn<int>("enableAnimations"); // -1: not published
        QTest::addColumn<double>("kdeFactor");     // -1: not set
        QTest::addColumn<Motion>("motion");
        QTest::newRow("nothing said") << -1 << -1.0 << Motion::Full;
        QTest::newRow("XSETTINGS off") << 0 << -1.0 << Motion::Reduced;
        QTest::newRow("XSETTINGS on") << 1 << -1.0 << Motion::Full;
        QTest::newRow("KDE off") << -1 << 0.0 << Motion::Reduced;
        QTest::newRow("KDE slower") << -1 << 2.0 << Motion::Full;
        QTest::newRow("either asks") << 1 << 0.0 << Motion::Reduced;
    }
    void combined() {
        QFETCH(int, enableAnimations);
        QFETCH(double, kdeFactor);
        QFETCH(Motion, motion);
        const auto xs = enableAnimations < 0 ? std::nullopt : std::optional<qint32>(enableAnimations);
        const auto kde = kdeFactor < 0 ? std::nullopt : std::optional<double>(kdeFactor);
        QCOMPARE(desktop::combinedMotion(xs, kde), motion);
    }

    void displayScreen_data() {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<int>("screen");
        QTest::newRow(":0") << QByteArray(":0") << 0;
        QTest::newRow(":3.1") << QByteArray(":3.1") << 1;
        QTest::newRow("host:0.2") << QByteArray("host.example:0.2") << 2;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void displayScreen() {
        QFETCH(QByteArray, display);
        QFETCH(int, screen);
        QCOMPARE(desktop::screenOfDisplay(display), screen);
    }

    // A manager that starts after the program, changes its value, and goes away.
    void followsTheXSettingsManager() {
        desktop::DesktopMotion motion;
        QSignalSpy changed(&motion, &desktop::DesktopMotion::changed);
        QCOMPARE(motion.motion(), Motion::Full);
        QVERIFY(!motion.enableAnimations());

        startManager("Net/EnableAnimations 0\nNet/ThemeName \"Adwaita\"\n");
        QTRY_COMPARE_WITH_TIMEOUT(motion.motion(), Motion::Reduced, 10000);
        QCOMPARE(motion.enableAnimations().value_or(-1), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.takeFirst().at(0).value<Motion>(), Motion::Reduced);

        // The settings panel turns animations back on, and off again: the manager publishes a new
        // block each time.
        reloadManager("Net/EnableAnimations 1\n");
        QTRY_COMPARE_WITH_TIMEOUT(motion.motion(), Motion::Full, 10000);
        reloadManager("Net/EnableAnimations 0\n");
        QTRY_COMPARE_WITH_TIMEOUT(motion.motion(), Motion::Reduced, 10000);
        QCOMPARE(changed.count(), 2);

        // Without a manager nobody asks for reduced motion any more.
        stopManager();
        QTRY_COMPARE_WITH_TIMEOUT(motion.motion(), Motion::Full, 10000);
        QVERIFY(!motion.enableAnimations());
    }

    // A manager already there when the program starts.
    void readsTheManagerAtStart() {
        startManager("Net/EnableAnimations 0\n");
        // xsettingsd owns the selection once it has published its block.
        desktop::XSettingsReader reader(
            qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(reader.findManager() && reader.readBlock(), 10000);
        const desktop::DesktopMotion motion;
        QCOMPARE(motion.motion(), Motion::Reduced);
    }

    // KDE's settings written while the program runs, the file renamed over the old one.
    void followsKdeGlobals() {
        const QString file = fConfig.filePath(QStringLiteral("home/kdeglobals"));
        writeFile(file, "[KDE]\nAnimationDurationFactor=1\n");
        desktop::DesktopMotion motion;
        QCOMPARE(motion.motion(), Motion::Full);
        writeFile(file, "[General]\nColorScheme=BreezeDark\n[KDE]\nAnimationDurationFactor=0\n");
        QTRY_COMPARE_WITH_TIMEOUT(motion.motion(), Motion::Reduced, 10000);
        writeFile(file, "[KDE]\nAnimationDurationFactor=0.5\n");
        QTRY_COMPARE_WITH_TIMEOUT(motion.motion(), Motion::Full, 10000);
        QFile::remove(file);
        writeFile(file, "[KDE]\nAnimationDurationFactor=0\n");
        QTRY_COMPARE_WITH_TIMEOUT(motion.motion(), Motion::Reduced, 10000);
    }

private:
    void startManager(const QByteArray& settings) {
        writeFile(fConfig.filePath(QStringLiteral("xsettingsd.conf")), settings);
        fManager = std::make_unique<QProcess>();
        fManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fManager->start(fXsettingsd,
                        {QStringLiteral("-c"), fConfig.filePath(QStringLiteral("xsettingsd.conf"))});
        QVERIFY(fManager->waitForStarted());
    }
    void reloadManager(const QByteArray& settings) {
        writeFile(fConfig.filePath(QStringLiteral("xsettingsd.conf")), settings);
        // xsettingsd reads its file anew on a hang-up.
        QVERIFY(::kill(pid_t(fManager->processId()), SIGHUP) == 0);
    }
    void stopManager() {
        if (!fManager)
            return;
        fManager->terminate();
        fManager->waitForFinished();
        fManager.reset();
    }

    const PrivateXServer& fServer;
    QString fXsettingsd;
    QTemporaryDir fConfig;
    std::unique_ptr<QProcess> fManager;
};

int main(int argc, char** argv) {
    // The display is the test's own: a manager started here is seen by no other test.
    const PrivateXServer server;
    if (server.display().isEmpty()) {
        qCritical("no X server of the test's own: %s", server.error().constData());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    TestDesktopMotion test(server);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopmotion.moc"
