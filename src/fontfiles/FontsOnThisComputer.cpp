#include "fontfiles/FontsOnThisComputer.h"

#include "fontfiles/FontFilesLog.h"
#include "fontservice/FontPaths.h"

#include <QDir>
#include <QFileInfo>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

// fontconfig compares family names without regard to letter case and blanks.
QString familyKey(const QString& name) {
    QString key = name.toCaseFolded();
    key.removeIf([](QChar c) { return c == u' ' || c == u'\t'; });
    return key;
}

QString canonicalFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
    return path.endsWith(u'/') ? path : path + u'/';
}

bool isInside(const QString& file, const QStringList& folders) {
    const QString canonical = QFileInfo(file).canonicalFilePath();
    for (const QString& folder : folders) {
        if (file.startsWith(folder) || (!canonical.isEmpty() && canonical.startsWith(folder)))
            return true;
    }
    return false;
}

} // namespace

FontsOnThisComputer FontsOnThisComputer::read(const QStringList& leaveOut) {
    FontsOnThisComputer fonts;
    const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        qCWarning(lcFontFiles) << "fontconfig cannot load its configuration";
        return fonts;
    }
    const std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, static_cast<char*>(nullptr)));
    const std::unique_ptr<FcFontSet, FontSetDeleter> set(FcFontList(config.get(), all.get(), objects.get()));
    if (!set)
        return fonts;

    QStringList folders;
    for (const QString& folder : leaveOut)
        folders += canonicalFolder(folder);
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        const QString path = QFile::decodeName(reinterpret_cast<const char*>(file));
        if (isInside(path, folders))
            continue;
        QStringList keys;
        FcChar8* family = nullptr;
        for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch && family; ++n) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
            const QString key = familyKey(name);
            // A font that gives one name twice (in two languages alike) counts once for it.
            if (keys.contains(key))
                continue;
            keys += key;
            fonts.fByName[key].append({name, path});
        }
    }
    return fonts;
}

QList<FontOnThisComputer> FontsOnThisComputer::fontsOf(const QString& familyName) const {
    return fByName.value(familyKey(familyName));
}

QStringList lettrinoFontsFolders() {
    return {fontsFolderPath(), userFontsFolderPath()};
}
