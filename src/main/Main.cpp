#include "main/Main.h"

#include "globals/GlobalTranslations.h"
#include "globals/globals.h"
#include "platform/scene3d/Viewport3D.h"
#include "ui/UiLog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

TFrmMain* FrmMain = nullptr;

namespace {

// The files without which the program refuses to start, tested in this order. The link list,
// the previews, the installed mark and the font folders are not among them.
const char* const BaseFiles[] = {"setup.lng", "sys/logo.png", "sys/fonts.txt"};

const QSize kClientSize(974, 556);

QString runOnlyFromCdText() {
    return QStringLiteral("Dieses Programm kann nur von einer CD-ROM aus gestartet werden");
}

QLabel* addHiddenText(QWidget* panel, const char* name, const QString& text, int top) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    label->move(0, top);
    return label;
}

} // namespace

TFrmMain::TFrmMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(designCaption());
    // A fixed border with the system menu and minimise, as the layout was drawn for one size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);

    Viewport3D = new ::Viewport3D(this);
    Viewport3D->setObjectName(QStringLiteral("Viewport3D"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Viewport3D);

    // Never shown: the labels only carry texts through the translation for the code to read.
    _Strings_For_Translation = new QWidget(this);
    _Strings_For_Translation->setObjectName(QStringLiteral("_Strings_For_Translation"));
    _Strings_For_Translation->setGeometry(48, 224, 169, 193);
    _Strings_For_Translation->hide();
    TxtInstallFont =
        addHiddenText(_Strings_For_Translation, "TxtInstallFont", QStringLiteral("Schrift installieren"), 0);
    TxtUninstallFont = addHiddenText(_Strings_For_Translation, "TxtUninstallFont",
                                     QStringLiteral("Schrift deinstallieren"), 24);
    TxtNeedAdmin = addHiddenText(
        _Strings_For_Translation, "TxtNeedAdmin",
        QStringLiteral(
            "Um Schriften zu (de)installieren müssen Sie dieses Programm als Administrator ausführen!"),
        48);
    TxtRunOnlyFromCD = addHiddenText(_Strings_For_Translation, "TxtRunOnlyFromCD", runOnlyFromCdText(), 72);
}

TFrmMain::~TFrmMain() = default;

QString TFrmMain::designCaption() {
    return QStringLiteral("Lettrino Starter Edition");
}

bool TFrmMain::checkBaseFiles() {
    const QString base = getBaseDir();
    for (const char* name : BaseFiles) {
        const QString path = findCollectionFile(base + QLatin1String(name));
        if (!QFileInfo(path).isFile()) {
            qCInfo(lcUi) << "start-up check: missing" << path;
            return false;
        }
    }
    return true;
}

void TFrmMain::FormCreate(QObject* Sender) {
    Q_UNUSED(Sender);
    // Before anything else, and before any translation is read: the message is fixed German.
    if (!checkBaseFiles()) {
        QMessageBox box(QMessageBox::Information, designCaption(), runOnlyFromCdText(), QMessageBox::Ok);
        box.exec();
        FStartupExitCode = 0;
        return;
    }

    // Still to come in their places of this sequence: the button bar (first of all), translating
    // the window and loading the logo (after the translations), the covers (right after
    // LoadFonts), then the link buttons and the button row's layout (before the window is fitted).
    try {
        getTranslations();
        LoadFonts();
    } catch (const TextFileError& error) {
        refuseCollection(
            QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(error.fileName()),
            QStringLiteral("The file %1 cannot be read (%2).").arg(error.fileName(), error.reason()));
        return;
    }
    if (FontList.empty()) {
        const QString catalogue = findCollectionFile(getBaseDir() + QStringLiteral("sys/fonts.txt"));
        refuseCollection(QStringLiteral("Der Schriftkatalog %1 enthält keine Schriftfamilie.").arg(catalogue),
                         QStringLiteral("The font catalogue %1 contains no font family.").arg(catalogue));
        return;
    }

    fitAndCentreOnScreen();
}

void TFrmMain::LoadFonts() {
    FontList = loadCatalogue(getBaseDir());
    qCInfo(lcUi) << FontList.size() << "families in the catalogue";
}

void TFrmMain::refuseCollection(const QString& germanProblem, const QString& englishProblem) {
    qCWarning(lcUi) << "cannot start:" << englishProblem;
    QMessageBox box(QMessageBox::Critical, designCaption(), germanProblem + u'\n' + englishProblem,
                    QMessageBox::Ok);
    box.exec();
    FStartupExitCode = 1;
}

QRect TFrmMain::fitToScreen(QSize window, QSize screen) {
    const int width = std::min(window.width(), screen.width());
    // Integer division truncates towards zero, so a window taller than the screen gets a
    // negative top of half the difference.
    return QRect((screen.width() - width) / 2, (screen.height() - window.height()) / 2, width,
                 window.height());
}

void TFrmMain::fitAndCentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect screenRect = screen->geometry();
    const QRect target = fitToScreen(size(), screenRect.size());
    if (target.width() != width())
        setFixedWidth(target.width());
    move(screenRect.topLeft() + target.topLeft());
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    // The main window's end is the application's end, even with other windows still around.
    event->accept();
    QCoreApplication::quit();
}
