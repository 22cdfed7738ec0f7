// The device test on a platform that creates OpenGL contexts but cannot show an OpenGL widget: the
// offscreen plugin with a display at hand reaches GLX, yet the cover flow could not be drawn. The
// program must choose the list window there rather than crash on showing the cover flow.

#include "support/ProgramRun.h"
#include "support/TestCollection.h"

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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_QPA_OFFSCREEN_NO_GLX"));
    const ProgramRun run =
        runProgram({}, QStringLiteral(LETTRINO_PROGRAM), {collection.path()}, env, std::chrono::seconds(120));
    QVERIFY2(run.finished, run.errorOutput.constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.visibleWindows(), QStringList{QStringLiteral("TForm3")});
}

QTEST_MAIN(TestDeviceTest)
#include "tst_devicetest.moc"
