#pragma once
// The main window: the cover-flow window of the collection and the application's main window for
// the whole run, also while it is hidden behind the list window.

#include "font/Catalogue.h"

#include <QWidget>

#include <optional>

class QLabel;
class Viewport3D;

class TFrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The caption of the stored layout; also the title of the start-up messages.
    static QString designCaption();

    // Creation handler: the start-up check, then the translations and the catalogue. When it
    // ends the run (missing or broken collection), startupExitCode() holds the process's status.
    void FormCreate(QObject* Sender);
    std::optional<int> startupExitCode() const { return FStartupExitCode; }

    // Whether setup.lng, sys/logo.png and sys/fonts.txt exist as files under the base directory
    // (letter case ignored). Fixes the base directory for the rest of the run.
    bool checkBaseFiles();

    // The families of the catalogue, in catalogue order; the list window shows these too.
    const TFontList& fl() const { return FontList; }

    // Where the window goes on a screen of the given size: a window wider than the screen gets the
    // screen's width, its height never changes, and it is centred (a negative top when it is
    // taller than the screen).
    static QRect fitToScreen(QSize window, QSize screen);

    // Components of the layout, named as the shared code looks them up.
    ::Viewport3D* Viewport3D = nullptr;
    QWidget* _Strings_For_Translation = nullptr;
    QLabel* TxtInstallFont = nullptr;
    QLabel* TxtUninstallFont = nullptr;
    QLabel* TxtNeedAdmin = nullptr;
    QLabel* TxtRunOnlyFromCD = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadFonts();
    // A collection that is present but cannot be used: tells the user and ends the run with 1.
    void refuseCollection(const QString& germanProblem, const QString& englishProblem);
    void fitAndCentreOnScreen();

    TFontList FontList;
    std::optional<int> FStartupExitCode;
};

// Set to the main window before its creation handler runs.
extern TFrmMain* FrmMain;
