#pragma once
// KDE's global settings file, kdeglobals, in the configuration folders (the user's first, then the
// system's, as KDE's own cascade reads them): its [KDE] AnimationDurationFactor scales every
// animation of the desktop, 0 turning them off.

#include <QString>
#include <QStringList>

#include <optional>

namespace desktop {

// The kdeglobals files that may exist, the one that counts first.
QStringList kdeGlobalsFiles();

// The animation duration factor the first of `files` that sets it says; nullopt when none does
// or the value is no number.
std::optional<double> kdeAnimationDurationFactor(const QStringList& files);

} // namespace desktop
