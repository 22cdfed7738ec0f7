#include "fontfiles/LoadedFont.h"

#include "fontfiles/FontFilesLog.h"
#include "fontfiles/SfntDirectory.h"

#include <hb.h>

LoadedFont::LoadedFont(const FontFileBytes& file)
    : fPath(file.path), fBytes(file.bytes), fProblem(file.problem) {
    if (!file.isRead())
        return;
    if (!SfntDirectory::read(fBytes, &fProblem)) {
        fBytes.clear();
        qCDebug(lcFontFiles).noquote() << "font file" << fPath << "not usable:" << fProblem;
        return;
    }
    // The blob refers to the bytes, which this object keeps unchanged for as long as the face lives.
    hb_blob_t* blob = hb_blob_create(fBytes.constData(), unsigned(fBytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    fFace = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    hb_face_make_immutable(fFace);
    if (hb_face_get_glyph_count(fFace) == 0) {
        fProblem = QStringLiteral("the shaper cannot read it");
        hb_face_destroy(fFace);
        fFace = nullptr;
        return;
    }
    if (!QRawFont(fBytes, 12, QFont::PreferNoHinting).isValid()) {
        fProblem = QStringLiteral("the font engine cannot read it");
        hb_face_destroy(fFace);
        fFace = nullptr;
    }
}

LoadedFont::~LoadedFont() {
    if (fFace)
        hb_face_destroy(fFace);
}

QRawFont LoadedFont::rawFont(qreal pixelSize) const {
    if (!isValid())
        return {};
    return QRawFont(fBytes, pixelSize, QFont::PreferNoHinting);
}
