#pragma once
// A window onto the running program for process tests, which cannot reach the windows of another
// process. Off unless the environment variable LETTRINO_PROBE_LOG names a file; then the program
// appends to that file one JSON object per line and acts as a person at the screen would:
//
//   {"event":"shown","class":C}              a top-level window (not a message box) was shown.
//   {"event":"message","title":T,"text":X}   a message box was shown; it is then dismissed with
//                                            its only (or its escape) button.
//   {"event":"dialog","class":C,"name":N,"title":T}
//                                            another modal dialog was shown (the start-up's
//                                            choice of a collection or of its folder); it is then
//                                            cancelled.
//   {"event":"windows","windows":[{"class":C,"title":T,"x":..,"y":..,"width":..,"height":..}]}
//                                            the visible top-level windows once the event loop
//                                            runs (client geometry); each of them is then closed
//                                            as through its close box.
//
// Nothing else of the program changes with it.

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <memory>

class ProbeLog : public QObject {
    Q_OBJECT
public:
    explicit ProbeLog(const QString& fileName, QObject* parent = nullptr);
    ~ProbeLog() override;

    // The probe named by LETTRINO_PROBE_LOG, or null when the variable is unset or empty.
    static std::unique_ptr<ProbeLog> fromEnvironment();

    // Records the visible top-level windows and closes them.
    void reportWindowsAndClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void append(const QJsonObject& record);

    QString fFileName;
};
