// The program tells its version, without a display and without a collection.

#include <QProcess>
#include <QtTest>

class TestVersion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionOption() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(LETTRINO_PROGRAM), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString output = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
        QCOMPARE(output, QStringLiteral("lettrino " LETTRINO_EXPECTED_VERSION));
        QCOMPARE(QStringLiteral(LETTRINO_EXPECTED_VERSION), QStringLiteral("1.0.0"));
    }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
