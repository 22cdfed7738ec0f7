#include "font/InstallToggle.h"

#include "font/FontObject.h"
#include "globals/globals.h"
#include "platform/fontservice/FontStore.h"

#include <QFileInfo>

FontResult fontPlacesProblem() {
    return fontStore().placesProblem();
}

bool isAdmin() {
    return fontStore().hasRights();
}

bool checkFormatChoice(const QString& baseDir) {
    return QFileInfo(findCollectionFile(baseDir + QStringLiteral("opentype"))).isDir();
}

InstallFormat installFormatOf(const QStringList& entryNames, int currentIndex) {
    if (currentIndex < 0 || currentIndex >= entryNames.size())
        return InstallFormat::TrueType;
    return entryNames.at(currentIndex) == QLatin1String("ItmOpenType") ? InstallFormat::OpenType
                                                                       : InstallFormat::TrueType;
}

ToggleOutcome toggleInstall(TFontObject& font, InstallFormat format) {
    ToggleOutcome outcome;
    if (font.checkInstalled())
        outcome.result = font.uninstall();
    else
        outcome.result = font.install(format == InstallFormat::OpenType);
    outcome.installed = font.checkInstalled();
    return outcome;
}
