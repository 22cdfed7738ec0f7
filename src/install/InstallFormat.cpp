#include "install/InstallFormat.h"

#include "collection/FontObject.h"
#include "collection/VariantRecord.h"
#include "collection/globals.h"

#include <QFileInfo>

bool checkFormatChoice(const QString& baseDir) {
    return QFileInfo(findCollectionFile(baseDir + QStringLiteral("opentype"))).isDir();
}

bool hasFilesOf(const TFontObject& font, InstallFormat format) {
    const bool openType = format == InstallFormat::OpenType;
    const QString folder = openType ? font.FontPathOpenType() : font.FontPath();
    const QString extension = openType ? QStringLiteral(".otf") : QStringLiteral(".ttf");
    for (const QString& variant : font.Variants()) {
        const QString fileName = parseVariantRecord(variant).fileName;
        if (!fileName.isEmpty() && QFileInfo(findCollectionFile(folder + fileName + extension)).isFile())
            return true;
    }
    return false;
}

std::optional<InstallFormat> formatToInstall(const TFontObject& font, InstallFormat chosen) {
    if (hasFilesOf(font, chosen))
        return chosen;
    const InstallFormat other =
        chosen == InstallFormat::OpenType ? InstallFormat::TrueType : InstallFormat::OpenType;
    if (hasFilesOf(font, other))
        return other;
    return std::nullopt;
}

InstallFormat installFormatOf(const QStringList& entryNames, int currentIndex) {
    if (currentIndex < 0 || currentIndex >= entryNames.size())
        return InstallFormat::TrueType;
    return entryNames.at(currentIndex) == QLatin1String("ItmOpenType") ? InstallFormat::OpenType
                                                                       : InstallFormat::TrueType;
}
