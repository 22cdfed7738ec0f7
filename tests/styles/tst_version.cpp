// The program and its font tool tell their version, without a display and without a collection.

#include <QProcess>
#include <QtTest>

class TestVersion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionOption_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("lettrino") << QStringLiteral(LETTRINO_PROGRAM) << QStringLiteral("lettrino");
        QTest::newRow("lettrino-fonts")
            << QStringLiteral(LETTRINO_FONTS_TOOL) << QStringLiteral("lettrino-fonts");
    }
    void versionOption() {
        QFETCH(QString, program);
        QFETCH(QString, name);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("--version")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        QCOMPARE(output, name + QStringLiteral(" " LETTRINO_EXPECTED_VERSION));
        QCOMPARE(QStringLiteral(LETTRINO_EXPECTED_VERSION), QStringLiteral("1.0.0"));
    }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
