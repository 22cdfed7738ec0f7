#pragma once
// Whether the desktop asks for reduced motion, read when the program starts and followed while it
// runs. Reduced when either source asks for it: the XSETTINGS value Net/EnableAnimations is 0
// (GNOME, Xfce, MATE, Cinnamon, and KDE's bridge for GTK programs publish it), or KDE's
// AnimationDurationFactor is 0. Full otherwise, also where no desktop says anything.
//
// XSETTINGS are read through Qt's own X11 connection (its native interface) and followed through
// its events; kdeglobals is watched as a file. On other platforms only kdeglobals counts.

#include "desktop/ReducedMotion.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>
#include <optional>

class QFileSystemWatcher;

namespace desktop {

class XSettingsReader;

// The rule above for what the two sources say (nullopt: that source says nothing).
Motion combinedMotion(std::optional<qint32> enableAnimations, std::optional<double> kdeDurationFactor);

class DesktopMotion : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Needs the QGuiApplication.
    explicit DesktopMotion(QObject* parent = nullptr);
    ~DesktopMotion() override;

    Motion motion() const { return fMotion; }
    // What the XSETTINGS say now (nullopt: no manager, or no Net/EnableAnimations).
    std::optional<qint32> enableAnimations() const { return fEnableAnimations; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    void changed(desktop::Motion motion);

private:
    void readXSettings();
    void readKdeGlobals();
    void update();

    std::unique_ptr<XSettingsReader> fXSettings;
    QFileSystemWatcher* fWatcher = nullptr;
    std::optional<qint32> fEnableAnimations;
    std::optional<double> fKdeFactor;
    Motion fMotion = Motion::Full;
};

} // namespace desktop
