#pragma once
// Makes a family's preview: chooses what it says, shapes it in the family's font, finds a font for
// the family name where the family's own has not got its characters, and paints the picture.

#include "PreviewFont.h"
#include "SystemFonts.h"
#include "fontfolder/CharacterSet.h"
#include "fontfolder/PreviewText.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct Preview {
    QImage image;      // null when no preview could be made
    PreviewText text;  // what the sample lines say
    QString problem;   // why there is no preview
    QStringList notes; // what the preview had to do without
};

class PreviewMaker {
public:
    PreviewMaker(const SystemFonts& systemFonts, QSize size);
    ~PreviewMaker();

    Preview preview(const QString& familyName, const QString& fontFile, FaceStyle style,
                    const CharacterSet& characters);
    // The collection's name over a subtitle, in the machine's sans-serif fonts.
    QImage logo(const QString& collectionName, const QString& subtitle, QSize size, QStringList& notes);

private:
    struct Fallback {
        SystemFont font;
        TextWeight weight = TextWeight::Regular;
        std::unique_ptr<PreviewFont> loaded;
    };
    // The text in a font of the machine that has its characters (or, failing that, most of them).
    std::optional<ShapedLine> inMachineFont(const QString& text, TextWeight weight, int pixelSize, QSizeF box,
                                            QStringList& notes);
    void dropFallbacksNamed(const QStringList& families);

    const SystemFonts& fSystemFonts;
    QSize fSize;
    std::vector<Fallback> fFallbacks; // kept loaded: most names want the same font
};
