#pragma once
// The pictures of a collection: family previews, the logo and the installed mark.

#include <QImage>
#include <QSize>
#include <QString>

class PicturePainter {
public:
    // The family's name and sample lines, painted with the font file itself (not a font of the same
    // name that the system may have), light on a dark ground. A name the font has no glyphs for is
    // written in the default font instead, so that every preview says which family it is.
    static QImage preview(const QString& fontFile, const QString& familyName, QSize size);
    // The collection's name over a subtitle, light on a transparent ground.
    static QImage logo(const QString& collectionName, const QString& subtitle, QSize size);
    // A green check mark on a transparent ground.
    static QImage checkmark(QSize size);
};
