#pragma once
// The object behind a window's button row: it opens the About dialog over its window, keeps the
// format choice centred in the free space right of the rounded rectangle, and gives the install
// button the caption for the current family. It holds no references to the row: every operation
// looks its controls up by name in the window (letter case ignored), and a control the window
// lacks is skipped with a line in the log.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

class TButtonBar : public QObject {
    Q_OBJECT
public:
    // Takes over the click of BtnAbout (replacing any other handler) and the resizes of
    // LayButtons, then places the format choice once. The bar is a child of Form and goes with it.
    explicit TButtonBar(QWidget* Form);

    // Shows the About dialog modally, placed over this bar's window.
    void aboutClick(QObject* Sender);
    // Places a visible ComInstallFormat level with BtnAbout, centred between RecButtons' right edge
    // and LayButtons' right edge. A hidden choice stays where it is.
    void layoutResize(QObject* Sender);
    // The install button's caption: the text of TxtUninstallFont for an installed family, else that
    // of TxtInstallFont.
    void updateInstallBtn(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's control of that name, or nullptr and one log line per missing name.
    QObject* control(const char* name);

    QPointer<QWidget> FForm;
    QPointer<QObject> fWatched;
    QSet<QString> fReported;
};
