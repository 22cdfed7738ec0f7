#include "install/InstallFormat.h"

#include "collection/globals.h"

#include <QFileInfo>

bool checkFormatChoice(const QString& baseDir) {
    return QFileInfo(findCollectionFile(baseDir + QStringLiteral("opentype"))).isDir();
}

InstallFormat installFormatOf(const QStringList& entryNames, int currentIndex) {
    if (currentIndex < 0 || currentIndex >= entryNames.size())
        return InstallFormat::TrueType;
    return entryNames.at(currentIndex) == QLatin1String("ItmOpenType") ? InstallFormat::OpenType
                                                                       : InstallFormat::TrueType;
}
