#pragma once
// A line of text shaped with one font file and nothing else: HarfBuzz shapes each run of one
// writing system and direction (joining, reordering, marks), ICU's bidirectional algorithm puts the
// runs in visual order, and the glyphs come out as glyph runs of the file's own raw font, ready
// for QPainter::drawGlyphRun. A character the font lacks shows as the font's own missing glyph:
// the line shows what the font can do, never a glyph of another font.

#include "fontfiles/LoadedFont.h"
#include "fontfiles/ShapedText.h"

#include <QHash>
#include <QString>

#include <memory>

// Shapes lines in one font at any sizes. Keeps a raw font per size, so one shaper serves one
// thread (the decoder drawing a picture, the waterfall on the GUI thread); the loaded font itself
// may be shared.
class TextShaper {
public:
    explicit TextShaper(std::shared_ptr<const LoadedFont> font);

    bool isValid() const { return fFont && fFont->isValid(); }
    const std::shared_ptr<const LoadedFont>& font() const { return fFont; }
    // The line (no breaks: a line break counts as a space) at `pixelSize`; empty when the text is
    // or the font is not valid.
    ShapedText shape(const QString& text, qreal pixelSize);
    // Whether every character of `text` is in the font.
    bool supportsAll(const QString& text);

private:
    QRawFont rawFontAt(qreal pixelSize);

    std::shared_ptr<const LoadedFont> fFont;
    QHash<qint64, QRawFont> fRawFonts; // by pixel size in 1/64 pixel
};
