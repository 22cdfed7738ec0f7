#include "scene3d/ReflectionEffect.h"

#include "scene3d/ScreenSpace.h"

#include <algorithm>
#include <cmath>

int ReflectionEffect::reflectionLength(int contentHeight, double length) {
    if (contentHeight <= 0 || !(length > 0))
        return 0;
    return std::clamp(scene3d::roundHalfEven(contentHeight * length), 0, contentHeight);
}

int ReflectionEffect::reflectionAlpha(int sourceAlpha, double opacity, int length, int row) {
    if (length <= 0 || row < 0 || row >= length)
        return 0;
    // A tiny bias keeps exact products (76.5 * 2/3 = 51) from truncating one too low.
    const double a = sourceAlpha * opacity * double(length - row) / double(length);
    return std::clamp(int(std::floor(a + 1e-9)), 0, 255);
}

QImage ReflectionEffect::mirror(const QImage& content) const {
    const int length = reflectionLength(content.height(), fLength);
    if (length <= 0 || content.width() <= 0)
        return {};
    const QImage source = content.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(source.width(), length, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    for (int r = 0; r < length; ++r) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(source.height() - 1 - r));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(r));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb premultiplied = in[x];
            const int alpha = reflectionAlpha(qAlpha(premultiplied), fOpacity, length, r);
            if (alpha == 0)
                continue;
            const QRgb colour = qUnpremultiply(premultiplied);
            dst[x] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha));
        }
    }
    return out;
}
