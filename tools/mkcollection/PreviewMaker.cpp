#include "PreviewMaker.h"

#include "PicturePainter.h"

#include <algorithm>

namespace {

// A few fonts cover the names of any collection; more would only be a cache that grows.
constexpr std::size_t kMaxFallbacks = 8;

} // namespace

PreviewMaker::PreviewMaker(const SystemFonts& systemFonts, QSize size)
    : fSystemFonts(systemFonts), fSize(size) {}

PreviewMaker::~PreviewMaker() = default;

void PreviewMaker::dropFallbacksNamed(const QStringList& families) {
    std::erase_if(fFallbacks, [&](const Fallback& f) {
        return f.loaded && std::any_of(families.begin(), families.end(), [&](const QString& name) {
                   return f.loaded->families().contains(name, Qt::CaseInsensitive);
               });
    });
}

std::optional<ShapedLine> PreviewMaker::inMachineFont(const QString& text, TextWeight weight, int pixelSize,
                                                      QSizeF box, QStringList& notes) {
    Fallback* chosen = nullptr;
    for (Fallback& f : fFallbacks)
        if (f.weight == weight && f.font.characters.covers(text)) {
            chosen = &f;
            break;
        }
    if (!chosen) {
        SystemFont font = fSystemFonts.fontFor(text, weight);
        if (font.file.isEmpty()) {
            notes += QStringLiteral("no font of this machine can write \"%1\"").arg(text);
            return std::nullopt;
        }
        const auto known = std::find_if(fFallbacks.begin(), fFallbacks.end(), [&](const Fallback& f) {
            return f.weight == weight && f.font.file == font.file;
        });
        if (known != fFallbacks.end()) {
            chosen = &*known;
        } else {
            if (fFallbacks.size() >= kMaxFallbacks)
                fFallbacks.erase(fFallbacks.begin());
            auto loaded = std::make_unique<PreviewFont>(font.file, FaceStyle{font.weight, font.italic});
            fFallbacks.push_back(Fallback{std::move(font), weight, std::move(loaded)});
            chosen = &fFallbacks.back();
        }
    }
    if (chosen->font.characters.covers(text))
        if (auto line = chosen->loaded->shapeToFit(text, pixelSize, box, MissingGlyphs::Refuse))
            return line;
    // Better a name with a gap than a missing-glyph box.
    notes += QStringLiteral("no font of this machine has every character of \"%1\"; written without them")
                 .arg(text);
    return chosen->loaded->shapeToFit(text, pixelSize, box, MissingGlyphs::Drop);
}

Preview PreviewMaker::preview(const QString& familyName, const QString& fontFile, FaceStyle style,
                              const CharacterSet& characters) {
    Preview result;
    PreviewFont font(fontFile, style);
    if (!font.isValid()) {
        result.problem = QStringLiteral("Qt cannot load %1 to paint the preview").arg(fontFile);
        return result;
    }
    // A machine font kept for names must not stand in for the family's own font of the same name.
    dropFallbacksNamed(font.families());

    const PreviewLayout layout = previewLayout(fSize);
    QList<ShapedLine> samples;
    for (const PreviewText& candidate : previewCandidates(characters, familyName)) {
        samples.clear();
        const bool single = candidate.lines.size() == 1;
        const PreviewLayout::Band bands[] = {single ? layout.only : layout.first, layout.second};
        for (qsizetype i = 0; i < candidate.lines.size() && i < 2; ++i) {
            auto line = font.shapeToFit(candidate.lines[i], bands[i].pixelSize, bands[i].box.size(),
                                        MissingGlyphs::Refuse);
            if (!line)
                break;
            samples += *line;
        }
        if (samples.size() == std::min<qsizetype>(2, candidate.lines.size())) {
            result.text = candidate;
            break;
        }
    }
    if (result.text.lines.isEmpty()) {
        result.problem = QStringLiteral("its font draws none of the sample texts");
        return result;
    }

    std::optional<ShapedLine> name;
    if (characters.covers(familyName))
        name =
            font.shapeToFit(familyName, layout.name.pixelSize, layout.name.box.size(), MissingGlyphs::Refuse);
    // The glyph runs keep their font alive; the family's font leaves the database before a machine
    // font comes in, so that the two never stand for one family name.
    font.unload();
    if (!name)
        name = inMachineFont(familyName, TextWeight::Regular, layout.name.pixelSize, layout.name.box.size(),
                             result.notes);
    result.image = paintPreview(fSize, name, samples);
    return result;
}

QImage PreviewMaker::logo(const QString& collectionName, const QString& subtitle, QSize size,
                          QStringList& notes) {
    const PreviewLayout::Band nameBand = PicturePainter::logoNameBand(size);
    const PreviewLayout::Band subtitleBand = PicturePainter::logoSubtitleBand(size);
    std::optional<ShapedLine> name;
    if (!collectionName.isEmpty())
        name =
            inMachineFont(collectionName, TextWeight::Bold, nameBand.pixelSize, nameBand.box.size(), notes);
    const std::optional<ShapedLine> sub =
        inMachineFont(subtitle, TextWeight::Regular, subtitleBand.pixelSize, subtitleBand.box.size(), notes);
    return PicturePainter::logo(size, name, sub);
}
