#pragma once
// The application: creates the four windows in their fixed order, runs the event loop and shows
// an error that escapes an event handler (a std::exception) instead of ending the program.

#include <QApplication>

#include <memory>

class TFrmAbout;
class TFrmFontDetails;
class TForm3;
class TFrmMain;
class PictureCaches;
class ProbeLog;
namespace desktop {
class DesktopMotion;
}

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Creates the windows (main window, About dialog, list window, details dialog), shows the main
    // window right after its creation and runs the event loop. Returns the process's exit status.
    int run();

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void followDesktopMotion();
    void showError(const QString& text);

    std::unique_ptr<ProbeLog> fProbe;
    desktop::DesktopMotion* fMotion = nullptr;
    // The windows' decoded pictures: made before them, gone after them.
    std::unique_ptr<PictureCaches> fPictures;
    // Declared in creation order, so that they are destroyed in reverse, while the application
    // object still exists.
    std::unique_ptr<TFrmMain> fFrmMain;
    std::unique_ptr<TFrmAbout> fFrmAbout;
    std::unique_ptr<TForm3> fForm3;
    std::unique_ptr<TFrmFontDetails> fFrmFontDetails;
};
