#pragma once
// What the renderer keeps per layer between frames, apart from the layers themselves: the textures
// their surfaces were painted into (at full detail and reduced), the content version each was
// painted at, and how the layer was drawn last. Plain bookkeeping: the GL calls stay with the
// viewport, which owns the context; texture names given up here wait in a list until it deletes
// them.

#include "scene3d/SceneTypes.h"

#include <QHash>
#include <QSize>
#include <qopengl.h>

#include <array>
#include <vector>

class Object3D;

class LayerTextures {
public:
    struct Texture {
        GLuint id = 0;         // 0: none
        QSize size;            // of the picture uploaded
        quint64 version = 0;   // the layer's content version it shows
        bool complete = false; // painted with every picture it shows
        quint64 lastUsed = 0;  // the frame that last drew it
    };
    struct Record {
        std::array<Texture, 2> textures; // by SurfaceDetail
        quint64 drawnFrame = 0;
        SurfaceDetail drawnDetail = SurfaceDetail::Full;
        bool drawnComplete = false;
        Texture& of(SurfaceDetail detail) { return textures[std::size_t(detail)]; }
        const Texture& of(SurfaceDetail detail) const { return textures[std::size_t(detail)]; }
    };

    // The record of a layer, or nullptr.
    Record* find(const Object3D* layer);
    const Record* find(const Object3D* layer) const;
    // The record of a layer, made when missing.
    Record& at(const Object3D* layer);

    // A texture of `detail` now holds `bytes` instead of what it held.
    void resized(SurfaceDetail detail, const QSize& before, const QSize& after);
    // The layer is gone: its textures are given up and its record dropped.
    void forget(const Object3D* layer);
    // Gives up textures of `detail` not drawn in frame `frame`, least recently drawn first, until
    // they hold at most `budget` bytes.
    void evict(SurfaceDetail detail, qint64 budget, quint64 frame);
    // Gives up every texture (the context goes away).
    void clear();

    qint64 bytes(SurfaceDetail detail) const { return fBytes[std::size_t(detail)]; }
    int textureCount() const;
    // Texture names given up since the last call, for the viewport to delete.
    std::vector<GLuint> takeReleased();

private:
    void release(Texture& texture, SurfaceDetail detail);

    QHash<const Object3D*, Record> fRecords;
    std::array<qint64, 2> fBytes{0, 0};
    std::vector<GLuint> fReleased;
};
