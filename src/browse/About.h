#pragma once
// The About dialog: the product name and the maker's line, over the window that opened it.

#include <QDialog>

class QLabel;
class QPushButton;

class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);
    ~TFrmAbout() override;

    // The maker's line as the layout carries it (and as the collection's setup.lng knows it).
    static QString makersLine();

    // Creation handler: translates the dialog with the section "About".
    void FormCreate(QObject* Sender);
    // Shows the dialog modally; 1 when closed with its button, Enter or Escape.
    int ShowModal();
    // Places the dialog over `Sender` (centred by the client sizes, its corner kept on the screen's
    // available area), then shows it modally.
    int ShowModalWindow(QWidget* Sender);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BtnClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Set to the About dialog before its creation handler runs.
extern TFrmAbout* FrmAbout;
