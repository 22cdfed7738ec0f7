#pragma once
// The fading of a drop-down list: the list's style animates its opacity when it opens and when it
// closes, and the popup window follows it. Qt hides a popup at once, so for the fade-out a picture
// of the list stands in its place, without taking input, until the fade has ended.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QWidget;

namespace styles {

class StyleInstance;

class PopupFade : public QObject {
    Q_OBJECT
public:
    PopupFade(QWidget* popup, StyleInstance* instance);
    ~PopupFade() override;

    // Called when the popup hides, before its style learns that it is closed.
    void closing();
    // The stand-in shown while the list fades out; null when none is shown.
    QWidget* standIn() const { return fStandIn; }

private:
    void follow();

    QWidget* fPopup;
    StyleInstance* fInstance;
    QPointer<QWidget> fStandIn;
};

} // namespace styles
