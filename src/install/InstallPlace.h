#pragma once
// The places a family's fonts can go: machine-wide, for every user of the computer (the system's
// Fonts folder and registry, changed as root or through the privileged helper), or just for the
// user who runs the program (the user's own Fonts folder and registry, changed with the user's
// rights). A family counts as installed when either place has it.

#include <QString>

enum class InstallPlace { MachineWide, PerUser };

// Both places, in the order they are looked at.
inline constexpr InstallPlace kInstallPlaces[] = {InstallPlace::MachineWide, InstallPlace::PerUser};

// The place's Fonts folder (ending with "/") and registry, as they are named now (FontPaths.h).
QString fontsFolderOf(InstallPlace place);
QString registryPathOf(InstallPlace place);
