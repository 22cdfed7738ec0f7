#pragma once
// A 2D rectangle: an optional fill and an outline of a given colour and thickness drawn on chosen
// sides, each side a band of `thickness` pixels inside the rectangle.

#include "scene3d/Element2D.h"

#include <QColor>
#include <QFlags>

class Rectangle2D : public Element2D {
public:
    enum class Side { Top = 1, Right = 2, Bottom = 4, Left = 8 };
    Q_DECLARE_FLAGS(Sides, Side)

    explicit Rectangle2D(Element2D* parent = nullptr) : Element2D(parent) {}

    QColor fill() const { return fFill; }
    void setFill(const QColor& fill); // transparent: no fill
    QColor stroke() const { return fStroke; }
    void setStroke(const QColor& stroke);
    double strokeThickness() const { return fThickness; }
    void setStrokeThickness(double thickness);
    Sides sides() const { return fSides; }
    void setSides(Sides sides);

protected:
    void paint(QPainter& painter, PaintContext& context) const override;

private:
    QColor fFill = Qt::white;
    QColor fStroke = Qt::black;
    double fThickness = 1;
    Sides fSides = Sides(Side::Top) | Side::Right | Side::Bottom | Side::Left;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Rectangle2D::Sides)
