#pragma once
// A family's picture drawn from its own font file with a text of the user's in place of the
// preview made in advance: the family name at the top and the text below it, where the
// collection's previews have their name and sample, light on the previews' dark ground. The text
// is shrunk to fit its band down to a smallest size and cut there after that; the name is drawn
// in the family's font when the font has its characters, else in the program's font.

#include "fontfiles/TextShaper.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

// Where the name and the text go in a picture of `size`, and the pixel size each is shaped at
// before it is fitted.
struct TextPictureLayout {
    QRectF nameBand;
    int namePixelSize = 0;
    QRectF textBand;
    int textPixelSize = 0;
};
TextPictureLayout textPictureLayout(QSize size);

// The smallest pixel size a text is shrunk to before it is cut instead.
inline constexpr int kMinTextPictureSize = 8;

// The picture of `size` (premultiplied ARGB); null when the shaper's font is not valid or the
// size is empty. Runs on any thread (the shaper is the calling thread's own).
QImage drawTextPicture(TextShaper& shaper, const QString& familyName, const QString& text, QSize size);
