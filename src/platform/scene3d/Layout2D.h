#pragma once
// A 2D container: shows nothing itself; may carry a reflection effect that mirrors its content
// below it.

#include "platform/scene3d/Element2D.h"

#include <QSizeF>

class TReflectionEffect;

class TLayout2D : public TElement2D {
public:
    explicit TLayout2D(TElement2D* parent = nullptr);
    ~TLayout2D() override;

    // The reflection of this container's content, or nullptr. The container owns it.
    TReflectionEffect* reflection() const { return fReflection.get(); }
    // Adds a reflection (replacing one there was) with the given opacity and returns it.
    TReflectionEffect* setReflection(double opacity);
    void removeReflection();

    void paintTree(QPainter& painter, TPaintContext& context) const override;

private:
    // The reflection on a surface painted at another resolution than its own (a stand-in).
    void paintScaledReflection(QPainter& painter, TPaintContext& context, const QSizeF& scale) const;

    std::unique_ptr<TReflectionEffect> fReflection;
};
