#pragma once
// A 2D container: shows nothing itself; may carry a reflection effect that mirrors its content
// below it.

#include "scene3d/Element2D.h"

#include <QSizeF>

class ReflectionEffect;

class Layout2D : public Element2D {
public:
    explicit Layout2D(Element2D* parent = nullptr);
    ~Layout2D() override;

    // The reflection of this container's content, or nullptr. The container owns it.
    ReflectionEffect* reflection() const { return fReflection.get(); }
    // Adds a reflection (replacing one there was) with the given opacity and returns it.
    ReflectionEffect* setReflection(double opacity);
    void removeReflection();

    void paintTree(QPainter& painter, PaintContext& context) const override;

private:
    // The reflection on a surface painted at another resolution than its own (a stand-in).
    void paintScaledReflection(QPainter& painter, PaintContext& context, const QSizeF& scale) const;

    std::unique_ptr<ReflectionEffect> fReflection;
};
