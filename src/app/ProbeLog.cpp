#include "app/ProbeLog.h"

#include "app/AppLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <algorithm>

ProbeLog::ProbeLog(const QString& fileName, QObject* parent) : QObject(parent), fFileName(fileName) {}

ProbeLog::~ProbeLog() = default;

std::unique_ptr<ProbeLog> ProbeLog::fromEnvironment() {
    const QString fileName = qEnvironmentVariable("LETTRINO_PROBE_LOG");
    if (fileName.isEmpty())
        return nullptr;
    qCInfo(lcApp) << "probe log" << fileName;
    return std::make_unique<ProbeLog>(fileName);
}

void ProbeLog::append(const QJsonObject& record) {
    // Opened for every record, so that whatever was written is on disk however the process ends.
    QFile file(fFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcApp) << "cannot write the probe log" << fFileName << file.errorString();
        return;
    }
    file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
}

bool ProbeLog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* box = qobject_cast<QMessageBox*>(watched);
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && !box && dialog->isWindow() && dialog->isModal()) {
            append({{QStringLiteral("event"), QStringLiteral("dialog")},
                    {QStringLiteral("class"), QString::fromLatin1(dialog->metaObject()->className())},
                    {QStringLiteral("name"), dialog->objectName()},
                    {QStringLiteral("title"), dialog->windowTitle()}});
            QTimer::singleShot(0, dialog, &QDialog::reject);
            return QObject::eventFilter(watched, event);
        }
        if (widget && widget->isWindow() && !box)
            append({{QStringLiteral("event"), QStringLiteral("shown")},
                    {QStringLiteral("class"), QString::fromLatin1(widget->metaObject()->className())}});
        if (box && box->isWindow()) {
            append({{QStringLiteral("event"), QStringLiteral("message")},
                    {QStringLiteral("title"), box->windowTitle()},
                    {QStringLiteral("text"), box->text()}});
            // Dismissed from the box's own event loop, once it runs.
            QTimer::singleShot(0, box, [box] {
                QAbstractButton* button = box->escapeButton();
                if (!button && box->buttons().size() == 1)
                    button = box->buttons().constFirst();
                if (button)
                    button->click();
                else
                    box->reject();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ProbeLog::reportWindowsAndClose() {
    QList<QWidget*> visible;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !qobject_cast<QMessageBox*>(widget))
            visible.append(widget);
    }
    std::sort(visible.begin(), visible.end(), [](const QWidget* a, const QWidget* b) {
        return qstrcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
    });

    QJsonArray windows;
    for (const QWidget* widget : visible) {
        const QRect geometry = widget->geometry();
        windows.append(
            QJsonObject{{QStringLiteral("class"), QString::fromLatin1(widget->metaObject()->className())},
                        {QStringLiteral("title"), widget->windowTitle()},
                        {QStringLiteral("x"), geometry.x()},
                        {QStringLiteral("y"), geometry.y()},
                        {QStringLiteral("width"), geometry.width()},
                        {QStringLiteral("height"), geometry.height()}});
    }
    append({{QStringLiteral("event"), QStringLiteral("windows")}, {QStringLiteral("windows"), windows}});

    // A close request to the native window takes the path of the window system's close box.
    for (QWidget* widget : visible) {
        if (QWindow* window = widget->windowHandle())
            QCoreApplication::postEvent(window, new QCloseEvent);
        else
            widget->close();
    }
}
