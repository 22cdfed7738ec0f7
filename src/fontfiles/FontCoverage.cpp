#include "fontfiles/FontCoverage.h"

#include "fontfiles/FontFileBytes.h"
#include "fontfiles/FontFilesLog.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
// After fontconfig.h, which it needs.
#include <fontconfig/fcfreetype.h>

#include <memory>

namespace {

using System = QFontDatabase::WritingSystem;

// How fontconfig tells that a font writes a system: a language written in it, or (where
// fontconfig knows none) letters it must have; and the OpenType script tags of its shaping.
struct SystemTest {
    System system;
    const char* language; // fontconfig language whose orthography must be covered
    char32_t firstLetter; // or this range of letters, every one present
    char32_t lastLetter;
    const char* layoutTags[2]; // one of these scripts in the font's layout tables, when set
};

const SystemTest kTests[] = {
    {QFontDatabase::Latin, "en", 0, 0, {}},
    {QFontDatabase::Greek, "el", 0, 0, {}},
    {QFontDatabase::Cyrillic, "ru", 0, 0, {}},
    {QFontDatabase::Armenian, "hy", 0, 0, {}},
    {QFontDatabase::Hebrew, "he", 0, 0, {}},
    {QFontDatabase::Arabic, "ar", 0, 0, {}},
    {QFontDatabase::Syriac, "syr", 0, 0, {"syrc", nullptr}},
    {QFontDatabase::Thaana, "dv", 0, 0, {"thaa", nullptr}},
    {QFontDatabase::Devanagari, "hi", 0, 0, {"deva", "dev2"}},
    {QFontDatabase::Bengali, "bn", 0, 0, {"beng", "bng2"}},
    {QFontDatabase::Gurmukhi, "pa", 0, 0, {"guru", "gur2"}},
    {QFontDatabase::Gujarati, "gu", 0, 0, {"gujr", "gjr2"}},
    {QFontDatabase::Oriya, "or", 0, 0, {"orya", "ory2"}},
    {QFontDatabase::Tamil, "ta", 0, 0, {"taml", "tml2"}},
    {QFontDatabase::Telugu, "te", 0, 0, {"telu", "tel2"}},
    {QFontDatabase::Kannada, "kn", 0, 0, {"knda", "knd2"}},
    {QFontDatabase::Malayalam, "ml", 0, 0, {"mlym", "mlm2"}},
    {QFontDatabase::Sinhala, "si", 0, 0, {"sinh", nullptr}},
    {QFontDatabase::Thai, "th", 0, 0, {}},
    {QFontDatabase::Lao, "lo", 0, 0, {}},
    {QFontDatabase::Tibetan, "bo", 0, 0, {}},
    {QFontDatabase::Myanmar, "my", 0, 0, {}},
    {QFontDatabase::Georgian, "ka", 0, 0, {}},
    {QFontDatabase::Khmer, "km", 0, 0, {"khmr", nullptr}},
    {QFontDatabase::SimplifiedChinese, "zh-cn", 0, 0, {}},
    {QFontDatabase::TraditionalChinese, "zh-tw", 0, 0, {}},
    {QFontDatabase::Japanese, "ja", 0, 0, {}},
    {QFontDatabase::Korean, "ko", 0, 0, {}},
    {QFontDatabase::Vietnamese, "vi", 0, 0, {}},
    {QFontDatabase::Ogham, nullptr, 0x1681, 0x169A, {}},
    {QFontDatabase::Runic, nullptr, 0x16A0, 0x16EA, {}},
    {QFontDatabase::Nko, "nqo", 0, 0, {"nko ", nullptr}},
};

// fontconfig's marks of fonts made for emoji and for mathematics.
const char* const kSymbolLanguages[] = {"und-zsye", "und-zmth"};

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
};

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

bool hasLanguage(const FcLangSet* languages, const char* language) {
    // Equal only: "pa" must not be taken from "pa-pk" (written in Arabic), nor Simplified Chinese
    // from a Traditional Chinese font.
    return languages &&
           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) == FcLangEqual;
}

bool hasLetters(const FcCharSet* characters, char32_t first, char32_t last) {
    if (!characters)
        return false;
    for (char32_t c = first; c <= last; ++c) {
        if (!FcCharSetHasChar(characters, FcChar32(c)))
            return false;
    }
    return true;
}

bool hasLayoutFor(FcPattern* pattern, const char* const (&tags)[2]) {
    if (!tags[0])
        return true;
    for (int i = 0;; ++i) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(pattern, FC_CAPABILITY, i, &value) != FcResultMatch || !value)
            return false;
        // A space-separated list such as "otlayout:DFLT otlayout:dev2 otlayout:deva".
        const QByteArrayList entries = QByteArray(reinterpret_cast<const char*>(value)).split(' ');
        for (const char* tag : tags) {
            if (tag && entries.contains(QByteArray("otlayout:") + tag))
                return true;
        }
    }
}

WritingSystems systemsOf(FcPattern* pattern) {
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(pattern, FC_LANG, 0, &languages) != FcResultMatch)
        languages = nullptr;
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters) != FcResultMatch)
        characters = nullptr;

    WritingSystems systems;
    for (const SystemTest& test : kTests) {
        const bool covered = test.language ? hasLanguage(languages, test.language)
                                           : hasLetters(characters, test.firstLetter, test.lastLetter);
        if (covered && hasLayoutFor(pattern, test.layoutTags))
            systems.add(test.system);
    }
    bool symbols = systems.isEmpty() && characters && FcCharSetCount(characters) > 0;
    for (const char* language : kSymbolLanguages)
        symbols = symbols || hasLanguage(languages, language);
    if (symbols)
        systems.add(QFontDatabase::Symbol);
    return systems;
}

} // namespace

FontFileCoverage readFontCoverage(const QString& collectionDir, const QString& path) {
    FontFileCoverage coverage;
    const FontFileBytes file = readFontFile(collectionDir, path);
    if (!file.isRead()) {
        coverage.problem = file.problem;
        return coverage;
    }
    const QByteArray& bytes = file.bytes;
    coverage.size = bytes.size();
    coverage.modifiedNs = file.modifiedNs;
    coverage.outcome = FontFileCoverage::Outcome::NotAFont;

    // A library of its own: FreeType's libraries are not to be shared between threads.
    const FreeTypeLibrary freeType;
    if (!freeType.library) {
        coverage.problem = QStringLiteral("FreeType cannot be started");
        return coverage;
    }
    FT_Face rawFace = nullptr;
    if (FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(bytes.constData()),
                           FT_Long(bytes.size()), 0, &rawFace) != 0) {
        coverage.problem = QStringLiteral("not a font file");
        return coverage;
    }
    const std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    const QByteArray encoded = QFile::encodeName(path);
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcFreeTypeQueryFace(face.get(), reinterpret_cast<const FcChar8*>(encoded.constData()), 0, nullptr));
    if (!pattern) {
        coverage.problem = QStringLiteral("not a font fontconfig can read");
        return coverage;
    }
    coverage.outcome = FontFileCoverage::Outcome::Read;
    coverage.systems = systemsOf(pattern.get());
    qCDebug(lcFontFiles) << path << coverage.systems;
    return coverage;
}
