#pragma once
// An image standing in the scene (the logo): a layer whose surface is one bitmap stretched over it.
// It ignores the mouse and does not write depth.

#include "scene3d/Layer3D.h"

class Image2D;

class TImage3D : public TLayer3D {
    Q_OBJECT
public:
    explicit TImage3D(QObject* owner = nullptr);
    ~TImage3D() override;

    QImage bitmap() const;
    void setBitmap(const QImage& bitmap);
    QString source() const;
    void setSource(const QString& fileName);

protected:
    void sizeChanged() override;

private:
    Image2D* fImage = nullptr; // owned by the root
};
