#include "FontScanner.h"

#include "FontconfigCharacters.h"
#include "MkCollectionLog.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

QString patternString(FcPattern* pattern, const char* object, int index) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// Fonts carry their names in several languages; fontconfig lists them with a parallel language
// list. English is what a collection built for German and English users should show.
QString englishName(FcPattern* pattern, const char* object, const char* langObject) {
    QString first;
    for (int i = 0;; ++i) {
        const QString value = patternString(pattern, object, i);
        if (value.isNull())
            break;
        if (first.isEmpty())
            first = value;
        const QString lang = patternString(pattern, langObject, i);
        if (lang == QLatin1String("en") || lang.startsWith(QLatin1String("en-")))
            return value;
    }
    return first;
}

CharacterSet characterSet(FcPattern* pattern) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch)
        return {};
    return characterSetOf(charset);
}

bool hasFontSuffix(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("ttf") || suffix == QLatin1String("otf");
}

} // namespace

QStringList FontScanner::collectFiles(const QStringList& inputs) {
    QStringList files;
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        if (info.isDir()) {
            QStringList found;
            QDirIterator it(input, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (hasFontSuffix(path))
                    found += path;
            }
            if (found.isEmpty())
                fInputProblems += QStringLiteral("%1: no .ttf or .otf files found").arg(input);
            found.sort();
            files += found;
        } else if (info.isFile()) {
            files += input;
        } else if (info.exists()) {
            // A FIFO or a device would block or never end when read as a font.
            fSkipped += SkippedFile{input, QStringLiteral("not a regular file")};
        } else {
            fInputProblems += QStringLiteral("%1: no such file or directory").arg(input);
        }
    }
    files.removeDuplicates();
    return files;
}

bool FontScanner::readFace(const QString& path, FontFace& face) {
    const QByteArray encoded = QFile::encodeName(path);
    int count = 0;
    PatternPtr pattern(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(encoded.constData()), 0, nullptr, &count));
    if (!pattern) {
        fSkipped += SkippedFile{path, QStringLiteral("not a font file that fontconfig can read")};
        return false;
    }
    if (count > 1) {
        // A font collection (.ttc) holds several fonts in one file, which the catalogue cannot name.
        fSkipped += SkippedFile{
            path, QStringLiteral("holds %1 fonts in one file; the catalogue names single fonts").arg(count)};
        return false;
    }

    face.path = path;
    face.family = englishName(pattern.get(), FC_FAMILY, FC_FAMILYLANG);
    face.style = englishName(pattern.get(), FC_STYLE, FC_STYLELANG);
    face.fullName = englishName(pattern.get(), FC_FULLNAME, FC_FULLNAMELANG);
    face.postscriptName = patternString(pattern.get(), FC_POSTSCRIPT_NAME, 0);
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(pattern.get(), FC_WEIGHT, 0, &weight) == FcResultMatch)
        face.weight = weight;
    int slant = FC_SLANT_ROMAN;
    if (FcPatternGetInteger(pattern.get(), FC_SLANT, 0, &slant) == FcResultMatch)
        face.italic = slant != FC_SLANT_ROMAN;

    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString outlines = patternString(pattern.get(), FC_FONTFORMAT, 0);
    if (suffix == QLatin1String("ttf")) {
        face.format = FontFormat::TrueType;
    } else if (suffix == QLatin1String("otf")) {
        face.format = FontFormat::OpenType;
    } else if (outlines == QLatin1String("TrueType")) {
        // Without a telling extension the outlines decide: glyf outlines are TrueType, CFF OpenType.
        face.format = FontFormat::TrueType;
    } else if (outlines == QLatin1String("CFF")) {
        face.format = FontFormat::OpenType;
    } else {
        fSkipped +=
            SkippedFile{path, QStringLiteral("neither a TrueType nor an OpenType font (%1)")
                                  .arg(outlines.isEmpty() ? QStringLiteral("unknown format") : outlines)};
        return false;
    }

    if (face.family.trimmed().isEmpty()) {
        fSkipped += SkippedFile{path, QStringLiteral("the font names no family")};
        return false;
    }
    // The preview is painted from the file itself; a font Qt cannot load would leave it blank.
    if (!QRawFont(path, 12).isValid()) {
        fSkipped += SkippedFile{path, QStringLiteral("Qt cannot load this font")};
        return false;
    }
    face.characters = characterSet(pattern.get());
    qCDebug(lcMkCollection) << path << face.family << face.style << face.fullName;
    return true;
}

QList<FontFace> FontScanner::scan(const QStringList& inputs,
                                  const std::function<void(qsizetype, qsizetype)>& progress) {
    QList<FontFace> faces;
    const QStringList files = collectFiles(inputs);
    qsizetype done = 0;
    for (const QString& path : files) {
        FontFace face;
        if (readFace(path, face))
            faces += face;
        if (progress)
            progress(++done, files.size());
    }
    return faces;
}
