#include "fontfolder/SampleChoice.h"

#include <algorithm>

namespace {

// The size the sample's first line is drawn at on a cover of the usual size; whether a glyph is
// missing does not depend on it.
constexpr qreal kCheckPixelSize = 40;

bool drawsAll(TextShaper& shaper, const PreviewText& text) {
    return std::all_of(text.lines.begin(), text.lines.end(), [&](const QString& line) {
        const ShapedText shaped = shaper.shape(line, kCheckPixelSize);
        return !shaped.isEmpty() && !shaped.lacksGlyphs && !shaped.ink.isEmpty();
    });
}

} // namespace

PreviewText firstDrawnSample(const QList<PreviewText>& candidates, TextShaper& shaper) {
    if (!shaper.isValid())
        return {};
    for (const PreviewText& candidate : candidates)
        if (drawsAll(shaper, candidate))
            return candidate;
    return {};
}
