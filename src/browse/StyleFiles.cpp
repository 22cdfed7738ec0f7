#include "browse/StyleFiles.h"

#include "collection/FontObject.h"
#include "collection/VariantRecord.h"
#include "collection/globals.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Place {
    QString dir;
    QString extension;
};

// The file when it is there, as installing would find it; empty otherwise.
QString existingFile(const Place& place, const QString& fileName) {
    if (place.dir.isEmpty() || fileName.isEmpty())
        return {};
    const QString path = findCollectionFile(place.dir + fileName + place.extension);
    return QFileInfo(path).isFile() ? path : QString();
}

QString collectionDirOf(const QString& sourceDir) {
    return QFileInfo(QDir::cleanPath(QFileInfo(sourceDir).absoluteFilePath())).absolutePath();
}

} // namespace

StyleFile styleFileOf(const TFontObject& font, const QString& variant, InstallFormat preferred) {
    const Place trueType{font.FontPath(), QStringLiteral(".ttf")};
    const Place openType{font.FontPathOpenType(), QStringLiteral(".otf")};
    const Place first = preferred == InstallFormat::OpenType ? openType : trueType;
    const Place second = preferred == InstallFormat::OpenType ? trueType : openType;
    const VariantRecord record = parseVariantRecord(variant);
    StyleFile file{record.styleKey, record.fileName, {}, {}};
    for (const Place& place : {first, second}) {
        file.path = existingFile(place, file.fileName);
        if (!file.path.isEmpty()) {
            file.collectionDir = collectionDirOf(place.dir);
            break;
        }
    }
    return file;
}

QList<StyleFile> styleFiles(const TFontObject& font, InstallFormat preferred) {
    QList<StyleFile> files;
    for (const QString& variant : font.Variants())
        files.append(styleFileOf(font, variant, preferred));
    return files;
}
