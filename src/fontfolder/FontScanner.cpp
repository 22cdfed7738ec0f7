#include "fontfolder/FontScanner.h"

#include "fontfolder/FontFolderLog.h"
#include "fontfolder/FontconfigCharacters.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRawFont>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
// After fontconfig.h, which it needs.
#include <fontconfig/fcfreetype.h>

#include <limits>
#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// A library of its own for every file: FreeType's libraries are not to be shared between threads.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~FreeTypeLibrary() {
        if (library)
            FT_Done_FreeType(library);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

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

FaceReading unusable(const QString& path, const QString& problem) {
    FaceReading reading;
    reading.face.path = path;
    reading.problem = problem;
    return reading;
}

} // namespace

FaceReading faceFromBytes(const FontFileBytes& file, LoadCheck loadCheck) {
    const QString& path = file.path;
    const QString notAFont = QStringLiteral("not a font file that fontconfig can read");
    if (file.notAFont)
        return unusable(path, notAFont);
    if (!file.isRead())
        return unusable(path, file.problem);
    const FreeTypeLibrary freeType;
    FT_Face rawFace = nullptr;
    if (!freeType.library ||
        FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(file.bytes.constData()),
                           FT_Long(file.bytes.size()), 0, &rawFace) != 0)
        return unusable(path, notAFont);
    const std::unique_ptr<FT_FaceRec_, FaceDeleter> ftFace(rawFace);
    const QByteArray encoded = QFile::encodeName(path);
    const PatternPtr pattern(
        FcFreeTypeQueryFace(ftFace.get(), reinterpret_cast<const FcChar8*>(encoded.constData()), 0, nullptr));
    if (!pattern)
        return unusable(path, notAFont);
    if (ftFace->num_faces > 1) {
        // A font collection (.ttc) holds several fonts in one file, which the catalogue cannot name.
        return unusable(path, QStringLiteral("holds %1 fonts in one file; the catalogue names single fonts")
                                  .arg(ftFace->num_faces));
    }

    FaceReading reading;
    FontFace& face = reading.face;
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
        return unusable(path, QStringLiteral("neither a TrueType nor an OpenType font (%1)")
                                  .arg(outlines.isEmpty() ? QStringLiteral("unknown format") : outlines));
    }

    if (face.family.trimmed().isEmpty())
        return unusable(path, QStringLiteral("the font names no family"));
    // The preview is painted from the file itself; a font Qt cannot load would leave it blank.
    if (loadCheck == LoadCheck::Now && !QRawFont(file.bytes, 12).isValid())
        return unusable(path, QStringLiteral("Qt cannot load this font"));
    face.characters = characterSet(pattern.get());
    qCDebug(lcFontFolder) << path << face.family << face.style << face.fullName;
    return reading;
}

bool hasFontSuffix(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("ttf") || suffix == QLatin1String("otf");
}

QStringList fontFilesUnder(const QString& dir, qsizetype limit) {
    QStringList found;
    // Links to folders are not followed, so a link that leads back up never makes the walk endless.
    QDirIterator it(dir, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext() && found.size() < limit) {
        const QString path = it.next();
        if (hasFontSuffix(path))
            found += path;
    }
    found.sort();
    return found;
}

QStringList FontScanner::collectFiles(const QStringList& inputs) {
    QStringList files;
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        if (info.isDir()) {
            const QStringList found = fontFilesUnder(input, std::numeric_limits<qsizetype>::max());
            if (found.isEmpty())
                fInputProblems += QStringLiteral("%1: no .ttf or .otf files found").arg(input);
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

QList<FontFace> FontScanner::scan(const QStringList& inputs,
                                  const std::function<void(qsizetype, qsizetype)>& progress) {
    QList<FontFace> faces;
    const QStringList files = collectFiles(inputs);
    qsizetype done = 0;
    for (const QString& path : files) {
        // The user named these files: links are followed wherever they lead (the real place is read
        // from the root down), but only a regular font file within the size limit is read.
        const QString real = QFileInfo(path).canonicalFilePath();
        FontFileBytes bytes = readFontFile(QStringLiteral("/"), real.isEmpty() ? path : real);
        bytes.path = path;
        const FaceReading reading = faceFromBytes(bytes);
        if (reading.isUsable())
            faces += reading.face;
        else
            fSkipped += SkippedFile{path, reading.problem};
        if (progress)
            progress(++done, files.size());
    }
    return faces;
}
