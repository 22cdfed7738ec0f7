#include "fontfolder/SamplePicture.h"

#include "fontfiles/OneLineLayout.h"
#include "fontfolder/PreviewPicture.h"
#include "fontfolder/SampleChoice.h"

#include <QFont>

#include <algorithm>

namespace {

// The shaped text as a preview draws it.
ShapedLine asLine(const ShapedText& shaped, int pixelSize) {
    return ShapedLine{shaped.runs, shaped.ink, shaped.ascent, shaped.descent, pixelSize};
}

// The text in the family's own font, whole or not at all.
std::optional<ShapedLine> inFamilyFont(TextShaper& shaper, const QString& text, int pixelSize) {
    const ShapedText shaped = shaper.shape(text, pixelSize);
    if (shaped.isEmpty() || shaped.lacksGlyphs || shaped.ink.isEmpty())
        return std::nullopt;
    return asLine(shaped, pixelSize);
}

// The name in the program's sans-serif, which finds a font of the machine for every character it
// has not got itself, as the tool looks for a machine font that has the name's characters.
std::optional<ShapedLine> inProgramFont(const QString& text, int pixelSize) {
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(pixelSize);
    const ShapedText shaped = layOutOneLine(text, font);
    if (shaped.ink.isEmpty())
        return std::nullopt;
    return asLine(shaped, pixelSize);
}

} // namespace

QImage drawSamplePicture(TextShaper& shaper, const QString& familyName, const QList<PreviewText>& samples,
                         QSize size) {
    if (size.isEmpty())
        return {};
    const PreviewLayout layout = previewLayout(size);
    QList<ShapedLine> lines;
    const PreviewText sample = firstDrawnSample(samples, shaper);
    const bool single = sample.lines.size() == 1;
    const PreviewLayout::Band bands[] = {single ? layout.only : layout.first, layout.second};
    for (qsizetype i = 0; i < sample.lines.size() && i < 2; ++i) {
        const QString& text = sample.lines[i];
        const auto line = shapeToFit([&](int pixelSize) { return inFamilyFont(shaper, text, pixelSize); },
                                     bands[i].pixelSize, bands[i].box.size());
        if (!line)
            break;
        lines += *line;
    }

    std::optional<ShapedLine> name;
    const QSizeF nameBox = layout.name.box.size();
    if (shaper.supportsAll(familyName))
        name = shapeToFit([&](int pixelSize) { return inFamilyFont(shaper, familyName, pixelSize); },
                          layout.name.pixelSize, nameBox);
    if (!name)
        name = shapeToFit([&](int pixelSize) { return inProgramFont(familyName, pixelSize); },
                          layout.name.pixelSize, nameBox);
    return paintPreview(size, name, lines).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
