#include "scene3d/LayerTextures.h"

#include <algorithm>
#include <utility>

namespace {

qint64 bytesOf(const QSize& size) {
    return qint64(size.width()) * size.height() * 4;
}

} // namespace

LayerTextures::Record* LayerTextures::find(const Object3D* layer) {
    const auto it = fRecords.find(layer);
    return it == fRecords.end() ? nullptr : &*it;
}

const LayerTextures::Record* LayerTextures::find(const Object3D* layer) const {
    const auto it = fRecords.constFind(layer);
    return it == fRecords.cend() ? nullptr : &*it;
}

LayerTextures::Record& LayerTextures::at(const Object3D* layer) {
    return fRecords[layer];
}

void LayerTextures::resized(SurfaceDetail detail, const QSize& before, const QSize& after) {
    fBytes[std::size_t(detail)] += bytesOf(after) - bytesOf(before);
}

void LayerTextures::release(Texture& texture, SurfaceDetail detail) {
    if (texture.id == 0)
        return;
    fReleased.push_back(texture.id);
    fBytes[std::size_t(detail)] -= bytesOf(texture.size);
    texture = Texture{};
}

void LayerTextures::forget(const Object3D* layer) {
    const auto it = fRecords.find(layer);
    if (it == fRecords.end())
        return;
    release(it->of(SurfaceDetail::Full), SurfaceDetail::Full);
    release(it->of(SurfaceDetail::Reduced), SurfaceDetail::Reduced);
    fRecords.erase(it);
}

void LayerTextures::evict(SurfaceDetail detail, qint64 budget, quint64 frame) {
    if (bytes(detail) <= budget)
        return;
    std::vector<std::pair<quint64, const Object3D*>> candidates;
    for (auto it = fRecords.cbegin(); it != fRecords.cend(); ++it) {
        const Texture& t = it->of(detail);
        if (t.id != 0 && t.lastUsed != frame)
            candidates.emplace_back(t.lastUsed, it.key());
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& [lastUsed, layer] : candidates) {
        if (bytes(detail) <= budget)
            break;
        auto it = fRecords.find(layer);
        release(it->of(detail), detail);
        if (it->of(SurfaceDetail::Full).id == 0 && it->of(SurfaceDetail::Reduced).id == 0)
            fRecords.erase(it);
    }
}

void LayerTextures::clear() {
    for (Record& record : fRecords) {
        release(record.of(SurfaceDetail::Full), SurfaceDetail::Full);
        release(record.of(SurfaceDetail::Reduced), SurfaceDetail::Reduced);
    }
    fRecords.clear();
}

int LayerTextures::textureCount() const {
    int n = 0;
    for (const Record& record : fRecords)
        n += int(record.of(SurfaceDetail::Full).id != 0) + int(record.of(SurfaceDetail::Reduced).id != 0);
    return n;
}

std::vector<GLuint> LayerTextures::takeReleased() {
    return std::exchange(fReleased, {});
}
