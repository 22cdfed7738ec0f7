#include "install/InstallPlace.h"

#include "fontservice/FontPaths.h"

QString fontsFolderOf(InstallPlace place) {
    return place == InstallPlace::PerUser ? userFontsFolderPath() : fontsFolderPath();
}

QString registryPathOf(InstallPlace place) {
    return place == InstallPlace::PerUser ? userFontRegistryPath() : fontRegistryPath();
}
