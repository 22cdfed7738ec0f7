#include "fontfiles/OneLineLayout.h"

#include <QTextLayout>

#include <algorithm>

ShapedText layOutOneLine(const QString& text, const QFont& font) {
    ShapedText shaped;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    // From x = 0 whichever way the text runs; no width makes it wrap.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return shaped;
    }
    line.setLineWidth(1e5);
    line.setPosition(QPointF(0, -line.ascent()));
    layout.endLayout();

    shaped.runs = layout.glyphRuns();
    shaped.advance = line.naturalTextWidth();
    shaped.ascent = line.ascent();
    shaped.descent = line.descent();
    shaped.ink = glyphInk(shaped.runs);
    // Glyph 0 is the missing-glyph box in every TrueType and OpenType font.
    shaped.lacksGlyphs = std::any_of(shaped.runs.begin(), shaped.runs.end(), [](const QGlyphRun& run) {
        const QList<quint32> glyphs = run.glyphIndexes();
        return glyphs.contains(0u);
    });
    return shaped;
}
