#pragma once
// A container in the scene: places its children by its position and rotation, multiplies their
// opacity by its own, and draws nothing itself.

#include "scene3d/Object3D.h"

class TLayout3D : public Object3D {
    Q_OBJECT
public:
    explicit TLayout3D(QObject* owner = nullptr);
    ~TLayout3D() override;
};
