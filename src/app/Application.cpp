#include "app/Application.h"

#include "app/AppIdentity.h"
#include "app/AppLog.h"
#include "app/MemoryArenas.h"
#include "app/ProbeLog.h"
#include "app/WindowChoice.h"
#include "browse/About.h"
#include "browse/FamilyPictureDecoder.h"
#include "browse/FontDetails.h"
#include "browse/ProgramFont.h"
#include "browse/WindowAccessibility.h"
#include "collection/globals.h"
#include "coverflow/CoverFlowAccessible.h"
#include "coverflow/CoverFlowWindow.h"
#include "desktop/DesktopMotion.h"
#include "listwindow/ListWindow.h"
#include "listwindow/MarkFades.h"
#include "listwindow/TileGrid.h"
#include "picturecache/PictureCaches.h"
#include "scene3d/Animator.h"
#include "styles/FocusShownStyle.h"
#include "translations/LangTools.h"
#include "translations/ProgramTranslations.h"

#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <exception>

namespace {

// Creates one window: the global reference is set before the creation handler runs, so that the
// handler can reach its own window and every window made before it.
template <class Window, class... Args>
void createForm(std::unique_ptr<Window>& owner, Window*& reference, Args&... args) {
    owner = std::make_unique<Window>(args...);
    reference = owner.get();
    if constexpr (requires { reference->FormCreate(reference); })
        reference->FormCreate(reference);
}

// The largest screen, in device pixels: no window draws a picture larger than that.
QSize largestScreen() {
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
        largest = largest.expandedTo(pixels);
    }
    return largest;
}

// Covers and tiles show their previews, or pictures drawn from their families' own files; the
// reduced stand-ins come from the same decoding step (one font cache for both).
std::unique_ptr<PictureCaches> makePictureCaches() {
    const PictureCache::Decoder pictures = familyPictureDecoder([] { return cachedBaseDir(); });
    return std::make_unique<PictureCaches>(pictures, familyStandInDecoder(pictures),
                                           PictureCache::defaultThreads());
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(limitMemoryArenas(argc), argv), fProbe(ProbeLog::fromEnvironment()), fPictures(makePictureCaches()) {
    setUpApplicationIdentity(*this);
    fPictures->setDrawLimit(largestScreen());
    // Before any window: the button row measures its texts in the font its controls draw in.
    applyProgramFont();
    // Where the keyboard is shows from the start, also in the dialogs' standard look.
    styles::showKeyboardFocusAlways();
    // Screen readers meet the windows as frames and the cover flow as a list of the families.
    installWindowAccessibility();
    installCoverFlowAccessibility();
    // The program's own texts in the language the collection's texts are chosen in.
    installProgramTranslations(detectLanguage());
    if (fProbe)
        installEventFilter(fProbe.get());
}

Application::~Application() {
    FrmFontDetails = nullptr;
    Form3 = nullptr;
    FrmAbout = nullptr;
    FrmMain = nullptr;
}

int Application::run() {
    try {
        createForm(fFrmMain, FrmMain, *fPictures);
        if (const auto exitCode = FrmMain->startupExitCode())
            return *exitCode;
        FrmMain->show();
        createForm(fFrmAbout, FrmAbout);
        // The list window's creation handler runs after the window choice, which is made here.
        fForm3 = std::make_unique<TForm3>(*fPictures);
        Form3 = fForm3.get();
        createListWindow(*Form3, *FrmMain);
        createForm(fFrmFontDetails, FrmFontDetails);
        followDesktopMotion();
    } catch (const std::exception& error) {
        // The program cannot go on without its windows; say why rather than vanish.
        showError(QString::fromUtf8(error.what()));
        return 1;
    }

    if (fProbe)
        QTimer::singleShot(0, fProbe.get(), &ProbeLog::reportWindowsAndClose);
    return exec();
}

void Application::followDesktopMotion() {
    // Slides, fades and the list's animated scroll end at once while the desktop asks for reduced
    // motion, from the moment it asks.
    fMotion = new desktop::DesktopMotion(this);
    const auto apply = [this](desktop::Motion motion) {
        Animator::instance().setMotion(motion);
        if (fForm3) {
            fForm3->ListBox1->setMotion(motion);
            fForm3->markFades()->setMotion(motion);
        }
    };
    apply(fMotion->motion());
    connect(fMotion, &desktop::DesktopMotion::changed, this, apply);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // The program throws only while it reads the collection's text files (TextFileError), and
    // catches that where it reads them; this is the last stop for one that a handler let through,
    // the one place Qt lets an exception out of an event handler be caught.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
    return false;
}

void Application::showError(const QString& text) {
    qCWarning(lcApp) << "error:" << text;
    QMessageBox box(QMessageBox::Critical, TFrmMain::designCaption(), text, QMessageBox::Ok);
    box.exec();
}
