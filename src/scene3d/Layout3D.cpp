#include "scene3d/Layout3D.h"

TLayout3D::TLayout3D(QObject* owner) : Object3D(owner) {}

TLayout3D::~TLayout3D() = default;
