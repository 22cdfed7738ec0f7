#pragma once
// A style: a tree of visual objects under a root whose style name is the style's name. The
// controls of the windows copy a style's tree (StyleInstance) and take their whole look from it:
// shapes with their fills, outlines and corners, where the text goes, and the animations and glows
// that answer the control's state. Nothing here knows of widgets; ThemeStyle paints Qt's controls
// from these trees and a delegate can read the list styles the same way.

#include <QColor>
#include <QFlags>
#include <QImage>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace styles {

// An ARGB colour written alpha first, as the theme's tables write them: 0xFF505050.
inline QColor argb(quint32 value) {
    return QColor::fromRgba(value);
}

enum class ObjectKind {
    Layout,    // an invisible container
    Rectangle, // optionally with rounded corners on a chosen set of corners
    RoundRect, // corner radius half the shorter side: pill-shaped
    Ellipse,
    Path,    // a polygon in its own unit square, stretched to the object's size
    Text,    // the control's text (or a bound value) in the object's fill colour
    Image,   // a picture put in by the control or a binding
    Brush,   // a named brush, no shape
    Control, // a nested control (button, track, thumb, scroll bar, check box) with a style of its own
    Native,  // the toolkit's own drawing of the control kind (the standard style's entries)
};

// Where an object sits in its parent's free area.
enum class Align {
    None, // at its position with its size, from the parent's inner top left
    Top,  // docked to an edge with its height (or width), taking that strip from the free area
    Bottom,
    Left,
    Right,
    Client,     // the free area that the docked siblings leave
    Contents,   // the parent's whole area regardless of any margins or padding
    Center,     // its size, centred in the free area
    VertCenter, // full width of the free area, its height, centred vertically
};

struct Margins {
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
    static Margins all(qreal value) { return {value, value, value, value}; }
    bool operator==(const Margins&) const = default;
};

struct GradientStop {
    qreal offset = 0;
    QColor colour;
    bool operator==(const GradientStop&) const = default;
};

// None, a solid colour, or a linear gradient through stops from a start to a stop point given in
// the object's unit square ((0, 0) top left, (1, 1) bottom right).
struct Fill {
    enum class Kind { None, Solid, Gradient };
    Kind kind = Kind::None;
    QColor colour;
    std::vector<GradientStop> stops;
    QPointF start{0, 0};
    QPointF stop{0, 1};

    static Fill none() { return {}; }
    static Fill solid(QColor colour) { return {Kind::Solid, colour, {}, {0, 0}, {0, 1}}; }
    // Top to bottom unless a direction is given.
    static Fill gradient(std::vector<GradientStop> stops, QPointF start = {0, 0}, QPointF stop = {0, 1}) {
        return {Kind::Gradient, {}, std::move(stops), start, stop};
    }
    static Fill vertical(QColor top, QColor bottom) { return gradient({{0, top}, {1, bottom}}); }
    static Fill horizontal(QColor left, QColor right) {
        return gradient({{0, left}, {1, right}}, {0, 0}, {1, 0});
    }

    bool isNone() const { return kind == Kind::None; }
    // The colour an animation of "Fill.Color" changes: the first stop of a gradient.
    QColor firstColour() const;
    void setFirstColour(const QColor& value);
    bool operator==(const Fill&) const = default;
};

enum class Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };
Q_DECLARE_FLAGS(Corners, Corner)

inline constexpr Corners allCorners() {
    return Corners(Corner::TopLeft) | Corner::TopRight | Corner::BottomLeft | Corner::BottomRight;
}

// Animates one colour or number property of its object: "Fill.Color" (of a gradient, its first
// stop), "Opacity". Trigger and inverse trigger are lists of "Property=value" conditions separated
// by ";" that must all hold.
struct Animation {
    QString property;
    QVariant start;
    QVariant stop;
    double seconds = 0.2;
    QString trigger;
    QString inverseTrigger;
    bool inverse = false; // runs from the stop value to the start value
    bool enabled = false; // starts as soon as the style is instantiated
};

// A soft halo around the object's shape, on exactly while its trigger holds.
struct Glow {
    QColor colour;
    qreal softness = 0.2;
    qreal opacity = 0.9;
    QString trigger;
};

struct StyleObject {
    ObjectKind kind = ObjectKind::Layout;
    // The name the style's lookup and a control's part search go by ("background", "text", ...);
    // for a root, the style's name.
    QString styleName;
    // The name a data binding reaches the object by ("fontName", "image", ...).
    QString bindingName;
    // For Control objects: the style name of the nested control.
    QString controlStyle;

    Align align = Align::None;
    QPointF position;
    QSizeF size;
    Margins margins; // kept free inside the object for its children
    Margins padding; // kept free around the object inside its parent
    qreal opacity = 1;
    bool visible = true;
    bool hitTest = true;
    bool clipChildren = false;

    Fill fill;
    Fill stroke;
    qreal radius = 0;
    Corners corners = allCorners();

    // Text objects
    Qt::Alignment textAlign = Qt::AlignCenter;
    bool wordWrap = false;
    QString fontFamily; // empty: the window's text font
    qreal fontSize = 0; // 0: the window's text font size

    // Path objects: the polygon in the unit square.
    QPolygonF path;
    // Image objects: the picture put into the style (copied with every instance of it).
    QImage picture;

    std::vector<Animation> animations;
    std::optional<Glow> glow;
    std::vector<StyleObject> children;

    // Builders, so that the style tables read like the tables they come from.
    static StyleObject layout(QString name = {});
    static StyleObject rectangle(QString name = {});
    static StyleObject roundRect(QString name = {});
    static StyleObject ellipse(QString name = {});
    static StyleObject pathShape(QString name, QPolygonF unitPolygon);
    static StyleObject text(QString name = QStringLiteral("text"));
    static StyleObject image(QString name = {});
    static StyleObject control(QString name, QString style);
    static StyleObject native(QString name);

    StyleObject& aligned(Align value) {
        align = value;
        return *this;
    }
    StyleObject& covering() { return aligned(Align::Contents); }
    StyleObject& sized(qreal width, qreal height) {
        size = {width, height};
        return *this;
    }
    StyleObject& withMargins(Margins value) {
        margins = value;
        return *this;
    }
    StyleObject& withPadding(Margins value) {
        padding = value;
        return *this;
    }
    StyleObject& filled(Fill value) {
        fill = std::move(value);
        return *this;
    }
    StyleObject& outlined(Fill value) {
        stroke = std::move(value);
        return *this;
    }
    StyleObject& rounded(qreal value, Corners which = allCorners()) {
        radius = value;
        corners = which;
        return *this;
    }
    StyleObject& withOpacity(qreal value) {
        opacity = value;
        return *this;
    }
    StyleObject& hidden() {
        visible = false;
        return *this;
    }
    StyleObject& noMouse() {
        hitTest = false;
        return *this;
    }
    StyleObject& clipping() {
        clipChildren = true;
        return *this;
    }
    StyleObject& bound(QString name) {
        bindingName = std::move(name);
        return *this;
    }
    StyleObject& textAligned(Qt::Alignment value) {
        textAlign = value;
        return *this;
    }
    StyleObject& wrapping() {
        wordWrap = true;
        return *this;
    }
    StyleObject& font(QString family, qreal pointSize) {
        fontFamily = std::move(family);
        fontSize = pointSize;
        return *this;
    }
    StyleObject& animated(Animation value) {
        animations.push_back(std::move(value));
        return *this;
    }
    StyleObject& glowing(Glow value) {
        glow = std::move(value);
        return *this;
    }
    StyleObject& with(StyleObject child) {
        children.push_back(std::move(child));
        return *this;
    }

    // The part search: the first object in child order (depth first) whose style name
    // equals `name` without regard to letter case; the search does not descend into a nested
    // control, which has a style of its own.
    const StyleObject* part(QStringView name) const;
    StyleObject* part(QStringView name);
    // The first object whose binding name equals `name` without regard to letter case.
    const StyleObject* binding(QStringView name) const;
    StyleObject* binding(QStringView name);
    // Depth first through the whole tree, nested controls included: the first object named `name`.
    const StyleObject* findAnywhere(QStringView name) const;
};

} // namespace styles

Q_DECLARE_OPERATORS_FOR_FLAGS(styles::Corners)
