#include "desktop/DesktopMotion.h"

#include "desktop/DesktopLog.h"
#include "desktop/KdeGlobals.h"
#include "desktop/XSettings.h"
#include "desktop/XSettingsReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>

namespace desktop {

Motion combinedMotion(std::optional<qint32> enableAnimations, std::optional<double> kdeDurationFactor) {
    if (enableAnimations == 0 || kdeDurationFactor == 0.0)
        return Motion::Reduced;
    return Motion::Full;
}

DesktopMotion::DesktopMotion(QObject* parent) : QObject(parent) {
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        fXSettings =
            std::make_unique<XSettingsReader>(x11->connection(), screenOfDisplay(qgetenv("DISPLAY")));
        fXSettings->findManager();
        fXSettings->watch();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // A settings program writes the file anew and renames it over the old one: the folder tells
    // of that, the file of changes in place.
    fWatcher = new QFileSystemWatcher(this);
    const QStringList files = kdeGlobalsFiles();
    for (const QString& file : files) {
        const QString folder = QFileInfo(file).absolutePath();
        if (QFileInfo(folder).isDir())
            fWatcher->addPath(folder);
        if (QFileInfo(file).isFile())
            fWatcher->addPath(file);
    }
    const auto reread = [this] {
        readKdeGlobals();
        update();
    };
    connect(fWatcher, &QFileSystemWatcher::directoryChanged, this, reread);
    connect(fWatcher, &QFileSystemWatcher::fileChanged, this, reread);

    readXSettings();
    readKdeGlobals();
    fMotion = combinedMotion(fEnableAnimations, fKdeFactor);
    qCInfo(lcDesktop) << "motion:" << (fMotion == Motion::Reduced ? "reduced" : "full")
                      << "(XSETTINGS Net/EnableAnimations" << fEnableAnimations.value_or(-1)
                      << ", KDE AnimationDurationFactor" << fKdeFactor.value_or(-1) << ")";
}

DesktopMotion::~DesktopMotion() {
    if (fXSettings && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void DesktopMotion::readXSettings() {
    fEnableAnimations.reset();
    if (!fXSettings || !fXSettings->findManager())
        return;
    fXSettings->watch();
    const std::optional<QByteArray> block = fXSettings->readBlock();
    if (!block)
        return;
    const auto settings = parseXSettings(*block);
    if (!settings) {
        qCWarning(lcDesktop) << "the XSETTINGS manager's settings block is damaged; ignored";
        return;
    }
    fEnableAnimations = xsettingsInteger(*settings, "Net/EnableAnimations");
}

void DesktopMotion::readKdeGlobals() {
    const QStringList files = kdeGlobalsFiles();
    fKdeFactor = kdeAnimationDurationFactor(files);
    // A file that was renamed over is a new file: watch it again.
    for (const QString& file : files) {
        if (QFileInfo(file).isFile() && !fWatcher->files().contains(file))
            fWatcher->addPath(file);
    }
}

void DesktopMotion::update() {
    const Motion motion = combinedMotion(fEnableAnimations, fKdeFactor);
    if (motion == fMotion)
        return;
    fMotion = motion;
    qCInfo(lcDesktop) << "motion now" << (fMotion == Motion::Reduced ? "reduced" : "full");
    Q_EMIT changed(fMotion);
}

bool DesktopMotion::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    Q_UNUSED(result);
    if (fXSettings && eventType == "xcb_generic_event_t" && fXSettings->isSettingsEvent(message)) {
        // Qt is in the middle of its event dispatch: read the new block after it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                readXSettings();
                update();
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace desktop
