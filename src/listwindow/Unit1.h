#pragma once
// The list window: the two-dimensional window of the collection, used instead of the cover flow
// when there is no 3D rendering or the user asks for it with /nogl.

#include <QWidget>

class QListWidget;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Creation handler: the window choice. In list mode the window fills itself from the main
    // window's families, shows itself and hides the main window; otherwise it stays hidden and
    // empty for the whole run.
    void FormCreate(QObject* Sender);
    // Close handler: ends the application, although the main window still exists, hidden.
    void FormClose(QObject* Sender, QCloseEvent& Action);

    // Whether the list window was chosen at creation.
    bool isListMode() const { return fListMode; }

    QListWidget* ListBox1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpListMode();

    bool fListMode = false;
};

// Set to the list window before its creation handler runs.
extern TForm3* Form3;
