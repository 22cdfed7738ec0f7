// The application object and the main window, in the test's own process: errors escaping an event
// handler, and the main window's stored layout.

#include "app/Application.h"
#include "coverflow/CoverFlowWindow.h"
#include "picturecache/PictureCaches.h"
#include "scene3d/Viewport3D.h"
#include "support/ProgramRun.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// Throws from its event handler on the first user event, counts the events it got through.
class Thrower : public QObject {
public:
    QString message;
    int handled = 0;

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (handled++ == 0)
            throw std::runtime_error(message.toStdString());
        return true;
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
public:
    explicit TestApplication(const QString& probeLog) : fProbeLog(probeLog) {}

private Q_SLOTS:
    void escapedErrorIsShownAndTheProgramGoesOn();
    void mainWindowLayout();

private:
    QList<QJsonObject> takeMessages();

    QString fProbeLog;
};

QList<QJsonObject> TestApplication::takeMessages() {
    QList<QJsonObject> messages;
    for (const QJsonObject& record : readProbeLog(fProbeLog)) {
        if (record.value(QLatin1String("event")).toString() == QLatin1String("message"))
            messages.append(record);
    }
    QFile::remove(fProbeLog);
    return messages;
}

void TestApplication::escapedErrorIsShownAndTheProgramGoesOn() {
    const QString message = QStringLiteral("Datei „fonts.txt“ fehlt");
    takeMessages();

    Thrower thrower;
    thrower.message = message;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // Both events arrive: the error of the first does not stop the second.
    QTRY_COMPARE(thrower.handled, 2);

    const QList<QJsonObject> messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().value(QLatin1String("title")).toString(), TFrmMain::designCaption());
    QCOMPARE(messages.first().value(QLatin1String("text")).toString(), message);
}

void TestApplication::mainWindowLayout() {
    PictureCaches pictures;
    TFrmMain window(pictures);
    // Fixed by the program, not by the user.
    QCOMPARE(window.minimumSize(), QSize(974, 556));
    QCOMPARE(window.maximumSize(), QSize(974, 556));
    window.layout()->activate();
    QCOMPARE(window.findChild<Viewport3D*>(QStringLiteral("Viewport3D")), window.Viewport3D);
    QCOMPARE(window.Viewport3D->geometry(), QRect(0, 0, 974, 556));

    // Shared code finds the message texts by name; the panel never shows.
    auto* panel = window.findChild<QWidget*>(QStringLiteral("_Strings_For_Translation"));
    QVERIFY(panel);
    QVERIFY(panel->isHidden());
    for (const char* name : {"TxtInstallFont", "TxtUninstallFont", "TxtNeedAdmin", "TxtRunOnlyFromCD"}) {
        auto* label = panel->findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(label && !label->text().isEmpty(), name);
    }
    QCOMPARE(window.TxtRunOnlyFromCD->text(),
             QStringLiteral("Dieses Programm kann nur von einer CD-ROM aus gestartet werden"));
}

int main(int argc, char** argv) {
    // The probe records the message boxes and dismisses them, as it does for the process tests.
    QTemporaryDir logDir;
    const QString probeLog = logDir.filePath(QStringLiteral("probe.jsonl"));
    qputenv("LETTRINO_PROBE_LOG", probeLog.toLocal8Bit());
    Application app(argc, argv);
    TestApplication test(probeLog);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
