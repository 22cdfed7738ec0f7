#include "fontfiles/TextShaper.h"

#include <hb.h>
#include <unicode/ubidi.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// More than any line typed or shown on a cover; the rest of a pasted text is not shaped.
constexpr qsizetype kMaxShapedLength = 4096;

struct ScriptRun {
    int start = 0;
    int length = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
};

// The writing system of every UTF-16 unit of the line, as HarfBuzz's Unicode data gives it;
// characters common to all scripts (spaces, digits, punctuation) and combining marks take the
// script of the text before them (at the start, of the text after them), so that digits in an
// Arabic sentence are shaped with it, as the line's own script would have them.
std::vector<hb_script_t> scriptsOf(const QString& text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(size_t(text.size()), HB_SCRIPT_COMMON);
    hb_script_t current = HB_SCRIPT_COMMON;
    qsizetype firstReal = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        const hb_script_t script = hb_unicode_script(unicode, c);
        if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN) {
            current = script;
            if (firstReal < 0)
                firstReal = i;
        }
        scripts[size_t(i)] = current;
        if (pair)
            scripts[size_t(++i)] = current;
    }
    if (firstReal > 0)
        std::fill(scripts.begin(), scripts.begin() + firstReal, scripts[size_t(firstReal)]);
    return scripts;
}

// The runs of one writing system in text[start, start + length), in the order typed.
std::vector<ScriptRun> scriptRuns(const std::vector<hb_script_t>& scripts, int start, int length) {
    std::vector<ScriptRun> runs;
    for (int i = start; i < start + length; ++i) {
        if (runs.empty() || runs.back().script != scripts[size_t(i)])
            runs.push_back({i, 0, scripts[size_t(i)]});
        ++runs.back().length;
    }
    return runs;
}

struct VisualRun {
    int start = 0;
    int length = 0;
    bool rightToLeft = false;
};

// The runs of one direction in visual order, from left to right.
std::vector<VisualRun> visualRuns(const QString& text) {
    std::vector<VisualRun> runs;
    UErrorCode error = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(int32_t(text.size()), 0, &error);
    if (U_SUCCESS(error))
        ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()),
                      UBIDI_DEFAULT_LTR, nullptr, &error);
    const int32_t count = U_SUCCESS(error) ? ubidi_countRuns(bidi, &error) : 0;
    if (U_SUCCESS(error)) {
        for (int32_t i = 0; i < count; ++i) {
            int32_t start = 0;
            int32_t length = 0;
            const UBiDiDirection direction = ubidi_getVisualRun(bidi, i, &start, &length);
            runs.push_back({int(start), int(length), direction == UBIDI_RTL});
        }
    }
    if (bidi)
        ubidi_close(bidi);
    // Without the algorithm's answer the line is still drawn, in the order typed.
    if (runs.empty())
        runs.push_back({0, int(text.size()), false});
    return runs;
}

// One line: breaks and other control characters become spaces.
QString asOneLine(const QString& text) {
    QString line = text.left(kMaxShapedLength);
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line;
}

} // namespace

TextShaper::TextShaper(std::shared_ptr<const LoadedFont> font) : fFont(std::move(font)) {}

QRawFont TextShaper::rawFontAt(qreal pixelSize) {
    const qint64 key = qint64(std::llround(pixelSize * 64));
    auto found = fRawFonts.find(key);
    if (found == fRawFonts.end())
        found = fRawFonts.insert(key, fFont->rawFont(pixelSize));
    return *found;
}

bool TextShaper::supportsAll(const QString& text) {
    if (!isValid())
        return false;
    const QRawFont raw = rawFontAt(12);
    const QList<uint> codePoints = text.toUcs4();
    return std::all_of(codePoints.begin(), codePoints.end(), [&](uint c) {
        return QChar::category(char32_t(c)) == QChar::Other_Control || raw.supportsCharacter(char32_t(c));
    });
}

ShapedText TextShaper::shape(const QString& text, qreal pixelSize) {
    ShapedText shaped;
    if (!isValid() || text.isEmpty() || !(pixelSize > 0))
        return shaped;
    const QString line = asOneLine(text);
    const QRawFont raw = rawFontAt(pixelSize);
    shaped.ascent = raw.ascent();
    shaped.descent = raw.descent();

    // Positions in font units, scaled once: no rounding to HarfBuzz's integer positions at small sizes.
    hb_font_t* font = hb_font_create(fFont->harfBuzzFace());
    const int unitsPerEm = int(hb_face_get_upem(fFont->harfBuzzFace()));
    hb_font_set_scale(font, unitsPerEm, unitsPerEm);
    const qreal scale = pixelSize / unitsPerEm;
    hb_buffer_t* buffer = hb_buffer_create();

    const std::vector<hb_script_t> scripts = scriptsOf(line);
    qreal x = 0;
    for (const VisualRun& visual : visualRuns(line)) {
        std::vector<ScriptRun> runs = scriptRuns(scripts, visual.start, visual.length);
        if (visual.rightToLeft) // the last run typed stands leftmost
            std::reverse(runs.begin(), runs.end());
        for (const ScriptRun& run : runs) {
            hb_buffer_clear_contents(buffer);
            hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(line.utf16()), int(line.size()),
                                unsigned(run.start), run.length);
            hb_buffer_set_direction(buffer, visual.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer, run.script);
            hb_buffer_guess_segment_properties(buffer); // the language
            hb_shape(font, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
            QList<quint32> glyphs;
            QList<QPointF> places;
            glyphs.reserve(count);
            places.reserve(count);
            for (unsigned i = 0; i < count; ++i) {
                glyphs.append(infos[i].codepoint);
                places.append(QPointF(x + positions[i].x_offset * scale, -positions[i].y_offset * scale));
                x += positions[i].x_advance * scale;
                if (infos[i].codepoint == 0)
                    shaped.lacksGlyphs = true;
            }
            if (glyphs.isEmpty())
                continue;
            QGlyphRun glyphRun;
            glyphRun.setRawFont(raw);
            glyphRun.setGlyphIndexes(glyphs);
            glyphRun.setPositions(places);
            shaped.runs.append(glyphRun);
        }
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    shaped.advance = x;
    shaped.ink = glyphInk(shaped.runs);
    return shaped;
}
