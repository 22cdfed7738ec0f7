// The device test on a platform that creates OpenGL contexts but cannot show an OpenGL widget: the
// offscreen plugin with a display at hand reaches GLX, yet the cover flow could not be drawn. The
// program must choose the list window there rather than crash on showing the cover flow.

#include "support/TestCollection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestDeviceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void offscreenWithGlxChoosesTheListWindow();
};

void TestDeviceTest::offscreenWithGlxChoosesTheListWindow() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display, through which the offscreen plugin reaches GLX");
    TestCollection collection;
    collection.writeBaseFiles({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    QTemporaryDir logDir;
    const QString logFile = logDir.filePath(QStringLiteral("probe.jsonl"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LETTRINO_PROBE_LOG"), logFile);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_QPA_OFFSCREEN_NO_GLX"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(logDir.path());
    process.start(QStringLiteral(LETTRINO_PROGRAM), {collection.path()});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QStringList visible;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        if (record.value(QLatin1String("event")).toString() != QLatin1String("windows"))
            continue;
        for (const QJsonValue& w : record.value(QLatin1String("windows")).toArray())
            visible.append(w.toObject().value(QLatin1String("class")).toString());
    }
    QCOMPARE(visible, QStringList{QStringLiteral("TForm3")});
}

QTEST_MAIN(TestDeviceTest)
#include "tst_devicetest.moc"
