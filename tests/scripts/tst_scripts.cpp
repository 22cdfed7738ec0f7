// The scripts a new user runs first, where they cannot do their work: scripts/bootstrap as an
// ordinary user who cannot install (no sudo, or a sudo that refuses) names the missing packages and
// the command to run as root; scripts/run-demo without a display says so before it installs or
// builds anything.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const QString kSourceDir = QStringLiteral(LETTRINO_SOURCE_DIR);

QFile::Permissions worldReadable() {
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
           QFile::ReadOther | QFile::ExeOther;
}

bool writeScript(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return file.setPermissions(worldReadable());
}

enum class Sudo { Missing, Refuses };

} // namespace

Q_DECLARE_METATYPE(Sudo)

class TestScripts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bootstrapWithoutRoot_data() {
        QTest::addColumn<QString>("missing"); // packages dpkg reports as not installed
        QTest::addColumn<Sudo>("sudo");
        QTest::newRow("no sudo") << QStringLiteral("cmake strace") << Sudo::Missing;
        QTest::newRow("sudo refuses") << QStringLiteral("xvfb") << Sudo::Refuses;
        QTest::newRow("nothing missing") << QString() << Sudo::Missing;
    }

    // As an ordinary user (nobody, when the test runs as root) with a PATH that holds only what
    // the script needs, and dpkg saying that only the row's packages are missing.
    void bootstrapWithoutRoot() {
        QFETCH(QString, missing);
        QFETCH(Sudo, sudo);
        const bool asNobody = ::geteuid() == 0;
        if (asNobody && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("needs setpriv to run the script as nobody");
        for (const char* tool : {"bash", "grep", "id"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QFile::setPermissions(dir.path(), worldReadable()));
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QFile::setPermissions(bin, worldReadable()));
        for (const char* tool : {"bash", "grep", "id"}) {
            const QString name = QString::fromLatin1(tool);
            QVERIFY(QFile::link(QStandardPaths::findExecutable(name), bin + u'/' + name));
        }
        // dpkg-query -W -f='${Status}' PACKAGE, as the script asks it.
        QVERIFY(writeScript(bin + QStringLiteral("/dpkg-query"),
                            QStringLiteral("#!/bin/bash\n"
                                           "for p in %1; do [ \"${!#}\" = \"$p\" ] && exit 1; done\n"
                                           "echo 'install ok installed'\n")
                                .arg(missing)
                                .toUtf8()));
        if (sudo == Sudo::Refuses)
            QVERIFY(writeScript(bin + QStringLiteral("/sudo"),
                                "#!/bin/bash\necho \"Sorry, user may not run sudo here.\" >&2\nexit 1\n"));
        // A copy, since the checkout may lie where nobody cannot read.
        const QString script = dir.filePath(QStringLiteral("bootstrap"));
        QVERIFY(QFile::copy(kSourceDir + QStringLiteral("/scripts/bootstrap"), script));
        QVERIFY(QFile::setPermissions(script, worldReadable()));

        QStringList command{QStringLiteral("env"),         QStringLiteral("-i"),
                            QStringLiteral("PATH=") + bin, QStringLiteral("LC_ALL=C"),
                            QStringLiteral("/bin/bash"),   script};
        if (asNobody)
            command = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups")} +
                      command;
        QProcess process;
        process.setWorkingDirectory(QStringLiteral("/"));
        process.start(asNobody ? QStringLiteral("setpriv") : command.takeFirst(), command);
        QVERIFY(process.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.readAllStandardOutput(), QByteArray());

        if (missing.isEmpty()) {
            QCOMPARE(process.exitCode(), 0);
            QCOMPARE(errors, QString());
            return;
        }
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(errors.contains(QStringLiteral("missing Debian packages: %1\n").arg(missing)),
                 qPrintable(errors));
        QVERIFY2(errors.contains(
                     QStringLiteral("\n    apt-get update && apt-get install -y --no-install-recommends %1\n")
                         .arg(missing)),
                 qPrintable(errors));
        QVERIFY2(errors.contains(sudo == Sudo::Missing ? QLatin1String("there is no sudo here")
                                                       : QLatin1String("with sudo failed")),
                 qPrintable(errors));
        QVERIFY2(!errors.contains(QLatin1String("command not found")), qPrintable(errors));
    }

    void runDemoWithoutDisplay() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        const QString buildDir = dir.filePath(QStringLiteral("build"));
        const QString demoDir = dir.filePath(QStringLiteral("demo"));
        environment.insert(QStringLiteral("LETTRINO_BUILD_DIR"), buildDir);
        environment.insert(QStringLiteral("LETTRINO_DEMO_DIR"), demoDir);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(kSourceDir + QStringLiteral("/scripts/run-demo"), {QStringLiteral("/nogl")});
        QVERIFY(process.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        QVERIFY2(errors.startsWith(QLatin1String("run-demo: there is no display")), qPrintable(errors));
        QVERIFY2(errors.contains(QLatin1String("xvfb-run -a scripts/run-demo")), qPrintable(errors));
        // Said before building or making the collection.
        QVERIFY(!QFileInfo::exists(buildDir));
        QVERIFY(!QFileInfo::exists(demoDir));
    }
};

QTEST_GUILESS_MAIN(TestScripts)
#include "tst_scripts.moc"
