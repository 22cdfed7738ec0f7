// The polkit fixture on a machine where a system bus ended and left its socket and pid file: it
// removes them and starts a bus of its own, as where none ever ran; a bus that still runs but does
// not answer is left as it is, and the fixture stops. The test runs in a mount namespace of its own
// with an empty /run/dbus, so the machine's bus, if one runs, is neither seen nor touched.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString kSocket = QStringLiteral("/run/dbus/system_bus_socket");
const QString kPidFile = QStringLiteral("/run/dbus/pid");

enum class BusEnd { Killed, Stopped };
enum class PidFile { Left, Removed };

} // namespace

Q_DECLARE_METATYPE(BusEnd)
Q_DECLARE_METATYPE(PidFile)

class TestPolkitFixture : public QObject {
    Q_OBJECT

    QProcess fBus; // the bus whose end is staged

private Q_SLOTS:
    void initTestCase() {
        if (geteuid() != 0)
            QSKIP("not run as root (a mount namespace and a system bus need root)");
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed (scripts/bootstrap installs it)");
        // Only this thread and the processes it starts enter the namespace.
        if (::unshare(CLONE_NEWNS) != 0)
            QSKIP(qPrintable(QStringLiteral("no mount namespace of our own: %1").arg(std::strerror(errno))));
        QVERIFY2(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, std::strerror(errno));
        QVERIFY2(::mount("tmpfs", "/run/dbus", "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") == 0,
                 std::strerror(errno));
    }

    void cleanup() {
        if (fBus.state() != QProcess::NotRunning) {
            fBus.kill(); // also ends a stopped process
            fBus.waitForFinished(10000);
        }
        QFile::remove(kSocket);
        QFile::remove(kPidFile);
    }

    void staleBus_data() {
        QTest::addColumn<BusEnd>("end");
        QTest::addColumn<PidFile>("pidFile");
        QTest::newRow("killed") << BusEnd::Killed << PidFile::Left;
        QTest::newRow("killed, pid file gone") << BusEnd::Killed << PidFile::Removed;
        QTest::newRow("stopped (hangs)") << BusEnd::Stopped << PidFile::Left;
        QTest::newRow("stopped, pid file gone") << BusEnd::Stopped << PidFile::Removed;
    }

    void staleBus() {
        QFETCH(BusEnd, end);
        QFETCH(PidFile, pidFile);

        // The system bus as the system's configuration starts it: its socket and its pid file.
        fBus.setStandardOutputFile(QProcess::nullDevice());
        fBus.setStandardErrorFile(QProcess::nullDevice());
        fBus.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--system"), QStringLiteral("--nofork"), QStringLiteral("--nosyslog")});
        QVERIFY(fBus.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kSocket) && QFile::exists(kPidFile), 10000);
        if (end == BusEnd::Killed) {
            fBus.kill();
            QVERIFY(fBus.waitForFinished());
        } else {
            QCOMPARE(::kill(static_cast<pid_t>(fBus.processId()), SIGSTOP), 0);
        }
        if (pidFile == PidFile::Removed)
            QVERIFY(QFile::remove(kPidFile));

        // The command reports the bus it finds and whether a pid file is still there.
        QProcess fixture;
        fixture.start(
            QStringLiteral(LETTRINO_POLKIT_FIXTURE),
            {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral("-c"),
             QStringLiteral("dbus-send --system --print-reply --dest=org.freedesktop.DBus "
                            "/org/freedesktop/DBus org.freedesktop.DBus.GetId >/dev/null "
                            "&& echo bus answers; if test -e /run/dbus/pid; then echo pid file; fi")});
        QVERIFY(fixture.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(fixture.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(fixture.readAllStandardError());

        if (end == BusEnd::Killed) {
            QVERIFY2(fixture.exitStatus() == QProcess::NormalExit && fixture.exitCode() == 0,
                     qPrintable(errors));
            QCOMPARE(output, QStringLiteral("bus answers\n"));
            // Its own bus stopped and its socket removed: nothing left.
            QVERIFY(!QFile::exists(kSocket));
            QVERIFY(!QFile::exists(kPidFile));
        } else {
            QCOMPARE(fixture.exitCode(), 1);
            QVERIFY2(output.isEmpty(), qPrintable(output)); // the command never ran
            // Named by its pid file when there is one, else by its socket.
            QVERIFY2(errors.contains(pidFile == PidFile::Left ? QLatin1String("runs (dbus-daemon")
                                                              : QLatin1String("is held by a process")),
                     qPrintable(errors));
            QVERIFY(QFile::exists(kSocket));
            QCOMPARE(QFile::exists(kPidFile), pidFile == PidFile::Left);
            QCOMPARE(fBus.state(), QProcess::Running);
        }
    }
};

QTEST_GUILESS_MAIN(TestPolkitFixture)
#include "tst_polkitfixture.moc"
