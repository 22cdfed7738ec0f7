#include "scene3d/ScreenSpace.h"

#include <cmath>
#include <numbers>

namespace scene3d {

namespace {

constexpr double kNearFactor = 0.5;  // z > -d/2
constexpr double kFarFactor = 499.0; // z < 499 d

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

double eyeDistance(double viewportHeight) {
    return viewportHeight * (2.0 + std::numbers::sqrt3) / 2.0;
}

double perspectiveScale(double z, double viewportHeight) {
    const double d = eyeDistance(viewportHeight);
    return d / (d + z);
}

bool isDepthDrawn(double z, double viewportHeight) {
    const double d = eyeDistance(viewportHeight);
    return z > -kNearFactor * d && z < kFarFactor * d;
}

QPointF projectPoint(const QVector3D& point, const QSizeF& viewport) {
    const double k = perspectiveScale(point.z(), viewport.height());
    const double cx = viewport.width() / 2.0;
    const double cy = viewport.height() / 2.0;
    return {cx + (point.x() - cx) * k, cy + (point.y() - cy) * k};
}

QVector3D rotateY(const QVector3D& point, double degrees) {
    if (degrees == 0)
        return point;
    const double t = radians(degrees);
    const double c = std::cos(t);
    const double s = std::sin(t);
    return QVector3D(float(point.x() * c + point.z() * s), point.y(), float(-point.x() * s + point.z() * c));
}

Frame childFrame(const Frame& parent, const QVector3D& localPosition, double localAngleY,
                 double localOpacity) {
    Frame frame;
    frame.position = parent.position + rotateY(localPosition, parent.angleY);
    frame.angleY = parent.angleY + localAngleY;
    frame.opacity = parent.opacity * localOpacity;
    return frame;
}

int roundHalfEven(double value) {
    return int(std::nearbyint(value)); // the default rounding mode sends halves to even
}

QVector3D snapToPixels(const QVector3D& centre, const QSizeF& size) {
    const double halfX = (roundHalfEven(size.width()) % 2 != 0) ? 0.5 : 0.0;
    const double halfY = (roundHalfEven(size.height()) % 2 != 0) ? 0.5 : 0.0;
    return QVector3D(float(std::trunc(centre.x()) + halfX), float(std::trunc(centre.y()) + halfY),
                     centre.z());
}

std::array<QVector3D, 4> quadCorners(const Frame& frame, const QSizeF& size) {
    const float hw = float(size.width() / 2.0);
    const float hh = float(size.height() / 2.0);
    const std::array<QVector3D, 4> local{QVector3D(-hw, -hh, 0), QVector3D(hw, -hh, 0), QVector3D(hw, hh, 0),
                                         QVector3D(-hw, hh, 0)};
    const double t = radians(frame.angleY);
    const double c = frame.angleY == 0 ? 1.0 : std::cos(t);
    const double s = frame.angleY == 0 ? 0.0 : std::sin(t);
    std::array<QVector3D, 4> corners;
    for (std::size_t i = 0; i < local.size(); ++i) {
        const double x = local[i].x();
        corners[i] = frame.position + QVector3D(float(x * c), local[i].y(), float(-x * s));
    }
    return corners;
}

std::optional<QRectF> projectedBounds(const Frame& frame, const QSizeF& size, const QSizeF& viewport) {
    const double d = eyeDistance(viewport.height());
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const QVector3D& corner : quadCorners(frame, size)) {
        if (d + corner.z() <= 1e-6)
            return std::nullopt;
        const QPointF p = projectPoint(corner, viewport);
        if (first) {
            left = right = p.x();
            top = bottom = p.y();
            first = false;
        } else {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

Frame drawnFrame(const Frame& frame, const QSizeF& size) {
    Frame drawn = frame;
    drawn.position = snapToPixels(frame.position, size);
    return drawn;
}

bool meetsViewport(const Frame& drawn, const QSizeF& size, const QSizeF& viewport) {
    const std::optional<QRectF> bounds = projectedBounds(drawn, size, viewport);
    return !bounds || bounds->intersects(QRectF(QPointF(0, 0), viewport));
}

QMatrix4x4 projectionMatrix(const QSizeF& viewport) {
    const double w = viewport.width();
    const double h = viewport.height();
    const double d = eyeDistance(h);
    // z_ndc = (A z + B) / (d + z) with z = -d/2 -> -1 and z = 499 d -> +1.
    const double a = (2.0 + kFarFactor - kNearFactor) / (kFarFactor + kNearFactor);
    const double b = d * (a * kNearFactor - (1.0 - kNearFactor));
    return QMatrix4x4(float(2.0 * d / w), 0, 0, float(-d), //
                      0, float(-2.0 * d / h), 0, float(d), //
                      0, 0, float(a), float(b),            //
                      0, 0, 1, float(d));
}

std::optional<QuadHit> hitQuad(const QPointF& pixel, const QSizeF& viewport, const Frame& frame,
                               const QSizeF& size) {
    const double w = viewport.width();
    const double h = viewport.height();
    const double d = eyeDistance(h);
    // The eye ray through the pixel: x = W/2 + a (d + z), y = H/2 + b (d + z).
    const double a = (pixel.x() - w / 2.0) / d;
    const double b = (pixel.y() - h / 2.0) / d;
    const double t = radians(frame.angleY);
    const double c = std::cos(t);
    const double s = std::sin(t);
    const double cx = frame.position.x();
    const double cy = frame.position.y();
    const double cz = frame.position.z();
    // A point of the rectangle is (cx + u c, cy + v, cz - u s); solve the ray for u, then v.
    const double denominator = c + a * s;
    if (std::abs(denominator) < 1e-12)
        return std::nullopt;
    const double u = (w / 2.0 + a * (d + cz) - cx) / denominator;
    const double z = cz - u * s;
    if (d + z <= 0 || !isDepthDrawn(z, h))
        return std::nullopt;
    const double v = h / 2.0 + b * (d + z) - cy;
    const double hw = size.width() / 2.0;
    const double hh = size.height() / 2.0;
    if (u < -hw || u >= hw || v < -hh || v >= hh)
        return std::nullopt;
    return QuadHit{QPointF(u + hw, v + hh), z};
}

} // namespace scene3d
