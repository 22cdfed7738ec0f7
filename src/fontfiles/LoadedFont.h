#pragma once
// A font file read and found sound (its table directory checked, see SfntDirectory), ready for
// shaping and drawing text in it. Immutable once made, so that one loaded font can be shared by
// the decoding threads; what is sized or changes while text is drawn (QRawFont, HarfBuzz's font)
// is made per user from it.

#include "fontfiles/FontFileBytes.h"

#include <QByteArray>
#include <QRawFont>
#include <QString>

struct hb_face_t;

class LoadedFont {
public:
    // The font of `file`; a file that cannot be read, or is no sound font, gives a font whose
    // problem() says why and that draws nothing.
    explicit LoadedFont(const FontFileBytes& file);
    ~LoadedFont();
    LoadedFont(const LoadedFont&) = delete;
    LoadedFont& operator=(const LoadedFont&) = delete;

    bool isValid() const { return fProblem.isEmpty(); }
    QString problem() const { return fProblem; }
    QString path() const { return fPath; }
    const QByteArray& bytes() const { return fBytes; }
    // The memory the loaded font holds: its file's bytes.
    qint64 byteSize() const { return fBytes.size(); }

    // A raw font of this file at `pixelSize`, unhinted (shaped positions and drawn outlines agree
    // at every size); invalid when the font is. Each caller gets its own: a QRawFont caches glyphs
    // and is not to be shared between threads.
    QRawFont rawFont(qreal pixelSize) const;
    // HarfBuzz's view of the face (null when the font is not valid); thread-safe to shape with.
    hb_face_t* harfBuzzFace() const { return fFace; }

private:
    QString fPath;
    QByteArray fBytes;
    QString fProblem;
    hb_face_t* fFace = nullptr;
};
