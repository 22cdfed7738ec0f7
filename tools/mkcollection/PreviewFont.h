#pragma once
// One font file made available to Qt's text layout for as long as this object lives, so that a
// line is shaped as Qt shapes it (joining, reordering, right to left) and checked glyph by glyph.

#include "fontfolder/ShapedLine.h"

#include <QRawFont>
#include <QString>

#include <optional>

struct FaceStyle {
    int weight = 80; // fontconfig's scale
    bool italic = false;
};

enum class MissingGlyphs {
    Refuse, // no line when any character is missing or would come from another font
    Drop    // the line without those glyphs (for names that no font has all characters of)
};

class PreviewFont {
public:
    PreviewFont(const QString& file, FaceStyle style);
    ~PreviewFont();
    PreviewFont(const PreviewFont&) = delete;
    PreviewFont& operator=(const PreviewFont&) = delete;

    bool isValid() const { return fId >= 0 && fRaw.isValid(); }
    QString file() const { return fFile; }
    QStringList families() const { return fFamilies; }

    // The text in this font at the given pixel size. With MissingGlyphs::Refuse nothing comes back
    // unless every character is in the font and every glyph Qt chose is a real glyph of this file.
    std::optional<ShapedLine> shape(const QString& text, int pixelSize, MissingGlyphs missing) const;

    // Shaped at the largest size up to `pixelSize` at which the ink fits into `box`.
    std::optional<ShapedLine> shapeToFit(const QString& text, int pixelSize, QSizeF box,
                                         MissingGlyphs missing) const;

    // Drops the font from Qt's database before this object goes (for a clash of family names).
    void unload();

private:
    // The line laid out from the font's character map and advances, without Qt's shaper.
    std::optional<ShapedLine> glyphByGlyph(const QList<uint>& codePoints, int pixelSize) const;

    QString fFile;
    FaceStyle fStyle;
    QRawFont fRaw;
    QByteArray fHead; // the file's 'head' table, to tell its glyph runs from another font's
    int fId = -1;
    QStringList fFamilies;
};
