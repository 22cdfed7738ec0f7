#include "PreviewFont.h"

#include "fontfiles/OneLineLayout.h"
#include "fontfolder/PreviewPicture.h"

#include "MkCollectionLog.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace {

// Glyph 0 is the missing-glyph box in every TrueType and OpenType font.
QGlyphRun withoutMissingGlyphs(const QGlyphRun& run) {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    const QList<quint32> allGlyphs = run.glyphIndexes();
    const QList<QPointF> allPositions = run.positions();
    for (qsizetype i = 0; i < allGlyphs.size(); ++i) {
        if (allGlyphs[i] == 0)
            continue;
        glyphs += allGlyphs[i];
        positions += allPositions.value(i);
    }
    QGlyphRun out = run;
    out.setGlyphIndexes(glyphs);
    out.setPositions(positions);
    return out;
}

// Text whose characters stand each on their own: no marks to place, no letters that join. Such a
// line looks the same laid out glyph by glyph, which is how it is drawn when Qt will not shape a
// font (Qt refuses a font for a script that needs OpenType tables the font lacks, even where the
// line at hand needs none of them).
bool needsNoShaping(const QList<uint>& codePoints) {
    return std::all_of(codePoints.begin(), codePoints.end(), [](uint c) {
        const QChar::Category category = QChar::category(char32_t(c));
        return category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining &&
               category != QChar::Mark_Enclosing && category != QChar::Other_Format &&
               QChar::joiningType(char32_t(c)) == QChar::Joining_None;
    });
}

bool isRightToLeft(const QList<uint>& codePoints) {
    return std::any_of(codePoints.begin(), codePoints.end(), [](uint c) {
        const QChar::Direction d = QChar::direction(char32_t(c));
        return d == QChar::DirR || d == QChar::DirAL;
    });
}

} // namespace

std::optional<ShapedLine> PreviewFont::glyphByGlyph(const QList<uint>& codePoints, int pixelSize) const {
    QList<uint> visual = codePoints;
    if (isRightToLeft(codePoints))
        std::reverse(visual.begin(), visual.end());
    QRawFont font = fRaw;
    font.setPixelSize(std::max(1, pixelSize));
    const QList<quint32> glyphs = font.glyphIndexesForString(
        QString::fromUcs4(reinterpret_cast<const char32_t*>(visual.constData()), visual.size()));
    if (glyphs.size() != visual.size() ||
        std::any_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; }))
        return std::nullopt;
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    qreal x = 0;
    for (const QPointF& advance : advances) {
        positions += QPointF(x, 0);
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    ShapedLine shaped;
    shaped.runs += run;
    shaped.ink = glyphInk(shaped.runs);
    shaped.ascent = font.ascent();
    shaped.descent = font.descent();
    shaped.pixelSize = pixelSize;
    if (shaped.ink.isEmpty())
        return std::nullopt;
    return shaped;
}

// Pictures are scaled by the program anyway; unhinted outlines keep the ink in proportion to the
// size, which lets a line be fitted in one step, and spare running each font's hinting program.
PreviewFont::PreviewFont(const QString& file, FaceStyle style)
    : fFile(file), fStyle(style), fRaw(file, 32, QFont::PreferNoHinting) {
    if (!fRaw.isValid())
        return;
    fHead = fRaw.fontTable("head");
    fId = QFontDatabase::addApplicationFont(file);
    if (fId >= 0)
        fFamilies = QFontDatabase::applicationFontFamilies(fId);
    if (fFamilies.isEmpty())
        unload();
}

PreviewFont::~PreviewFont() {
    unload();
}

void PreviewFont::unload() {
    if (fId >= 0)
        QFontDatabase::removeApplicationFont(fId);
    fId = -1;
}

std::optional<ShapedLine> PreviewFont::shape(const QString& text, int pixelSize,
                                             MissingGlyphs missing) const {
    if (!isValid() || text.isEmpty())
        return std::nullopt;
    const QList<uint> codePoints = text.toUcs4();
    if (missing == MissingGlyphs::Refuse) {
        if (!std::all_of(codePoints.begin(), codePoints.end(),
                         [&](uint c) { return fRaw.supportsCharacter(char32_t(c)); }))
            return std::nullopt;
    }

    QFont font;
    font.setFamilies({fFamilies.front()}); // a name with a comma is still one name
    font.setPixelSize(std::max(1, pixelSize));
    // The face's own weight and slant, so that Qt neither picks another face nor fakes bold or italic.
    font.setWeight(QFont::Weight(std::clamp(FcWeightToOpenType(fStyle.weight), 1, 1000)));
    font.setItalic(fStyle.italic);
    // Without merging, a character the font lacks shows as its missing glyph instead of being
    // drawn from another font, so that the check below sees it.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);

    const ShapedText laidOut = layOutOneLine(text, font);
    ShapedLine shaped;
    shaped.ascent = laidOut.ascent;
    shaped.descent = laidOut.descent;
    shaped.pixelSize = pixelSize;
    for (const QGlyphRun& run : laidOut.runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const bool fromThisFile = run.rawFont().fontTable("head") == fHead;
        const bool complete = std::none_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; });
        if (!fromThisFile && needsNoShaping(codePoints))
            return glyphByGlyph(codePoints, pixelSize);
        if (missing == MissingGlyphs::Refuse && (!fromThisFile || !complete))
            return std::nullopt;
        if (!fromThisFile)
            continue;
        shaped.runs += complete ? run : withoutMissingGlyphs(run);
    }
    shaped.ink = glyphInk(shaped.runs);
    if (shaped.ink.isEmpty())
        return std::nullopt;
    return shaped;
}

std::optional<ShapedLine> PreviewFont::shapeToFit(const QString& text, int pixelSize, QSizeF box,
                                                  MissingGlyphs missing) const {
    return ::shapeToFit([&](int size) { return shape(text, size, missing); }, pixelSize, box);
}
