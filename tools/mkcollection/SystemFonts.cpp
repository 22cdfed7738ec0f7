#include "SystemFonts.h"

#include "MkCollectionLog.h"
#include "fontfolder/FontconfigCharacters.h"

#include <QFile>
#include <QFileInfo>

#include <fontconfig/fontconfig.h>

struct SystemFonts::Config {
    FcConfig* config = nullptr;
    ~Config() {
        if (config)
            FcConfigDestroy(config);
    }
};

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

} // namespace

SystemFonts::SystemFonts() : fConfig(std::make_unique<Config>()) {
    fConfig->config = FcInitLoadConfigAndFonts();
    if (!fConfig->config)
        qCWarning(lcMkCollection) << "no fontconfig configuration: names and the logo get no fall-back font";
}

SystemFonts::~SystemFonts() = default;

SystemFont SystemFonts::fontFor(const QString& text, TextWeight weight) const {
    SystemFont best;
    if (!fConfig->config)
        return best;
    const QList<uint> wanted = text.toUcs4();
    std::unique_ptr<FcCharSet, CharSetDeleter> need(FcCharSetCreate());
    for (uint c : wanted)
        FcCharSetAddChar(need.get(), c);

    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        weight == TextWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, need.get());
    FcConfigSubstitute(fConfig->config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(fConfig->config, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted)
        return best;

    int bestCount = -1;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        FcBool outline = FcFalse;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
            FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
            continue;
        // The painter reads a font file's first face only.
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0)
            continue;
        int count = 0;
        for (uint c : wanted)
            count += FcCharSetHasChar(charset, c) ? 1 : 0;
        if (count <= bestCount)
            continue;
        const QString path = QFile::decodeName(reinterpret_cast<const char*>(file));
        if (!QFileInfo(path).isReadable())
            continue;
        bestCount = count;
        best.file = path;
        best.characters = characterSetOf(charset);
        int fcWeight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &fcWeight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        best.weight = fcWeight;
        best.italic = slant != FC_SLANT_ROMAN;
        if (count == int(wanted.size()))
            break;
    }
    return best;
}
