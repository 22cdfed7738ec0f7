#pragma once
// A 2D image: a bitmap stretched to the element's rectangle without keeping its proportions. The
// bitmap is either given as an image or named by its file; a file is decoded only when the surface
// is drawn (at the size it is drawn at), so a layer that never comes on screen never reads it.
// Without a bitmap (none set, file missing or undecodable) the element draws nothing.

#include "scene3d/Element2D.h"

#include <QImage>
#include <QString>

class Image2D : public Element2D {
public:
    explicit Image2D(Element2D* parent = nullptr) : Element2D(parent) {}

    QImage bitmap() const { return fBitmap; }
    void setBitmap(const QImage& bitmap); // clears the source
    QString source() const { return fSource; }
    void setSource(const QString& fileName); // clears the bitmap
    // A source whose reduced stand-in (for a surface drawn at reduced detail, a cover passing by in
    // a fast slide) is another picture's: one that is cheaper to make, or already at hand.
    void setSource(const QString& fileName, const QString& standIn);
    QString standIn() const { return fStandIn; }
    // The pixel size the picture is decoded and drawn at: the rectangle's size, rounded.
    QSize drawSize() const;

protected:
    void paint(QPainter& painter, PaintContext& context) const override;
    void addOwnPictures(std::vector<PictureRef>& out) const override;

private:
    QImage fBitmap;
    QString fSource;
    QString fStandIn;
};
