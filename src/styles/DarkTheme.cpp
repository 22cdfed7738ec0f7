#include "styles/DarkTheme.h"

namespace styles {

namespace {

const QString kFillColour = QStringLiteral("Fill.Color");
const QString kOpacity = QStringLiteral("Opacity");

// The amber glow of the focused control.
Glow focusGlow() {
    return {argb(0xFFF69E2D), 0.2, 0.9, QStringLiteral("IsFocused=true")};
}

// A pointer-over reaction: forward while the pointer is over the control, backward when it leaves.
Animation whileMouseOver(quint32 from, quint32 to, double seconds) {
    Animation animation;
    animation.property = kFillColour;
    animation.start = argb(from);
    animation.stop = argb(to);
    animation.seconds = seconds;
    animation.trigger = QStringLiteral("IsMouseOver=true");
    animation.inverseTrigger = QStringLiteral("IsMouseOver=false");
    return animation;
}

QPolygonF triangle(ArrowDirection direction) {
    switch (direction) {
    case ArrowDirection::Up:
        return QPolygonF({{0.5, 0}, {1, 1}, {0, 1}});
    case ArrowDirection::Down:
        return QPolygonF({{0, 0}, {1, 0}, {0.5, 1}});
    case ArrowDirection::Left:
        return QPolygonF({{0, 0.5}, {1, 0}, {1, 1}});
    case ArrowDirection::Right:
        return QPolygonF({{0, 0}, {1, 0.5}, {0, 1}});
    }
    return {};
}

} // namespace

StyleObject buttonStyle() {
    // Under the pointer the face lightens to xFF666666 rather than xFF707070, on which the caption
    // would fall short of 4.5:1.
    constexpr quint32 kPointerOver = 0xFF666666;
    Animation hover = whileMouseOver(0xFF505050, kPointerOver, 0.2);
    hover.trigger = QStringLiteral("IsMouseOver=true;IsPressed=false");
    hover.inverseTrigger = QStringLiteral("IsMouseOver=false;IsPressed=false");
    Animation pressed;
    pressed.property = kFillColour;
    pressed.start = argb(kPointerOver);
    pressed.stop = argb(0xFF404040);
    pressed.seconds = 0.2;
    pressed.trigger = QStringLiteral("IsPressed=true");
    pressed.inverseTrigger = QStringLiteral("IsPressed=false");
    return StyleObject::layout(QStringLiteral("buttonstyle"))
        .with(StyleObject::rectangle(QStringLiteral("background"))
                  .covering()
                  .rounded(3)
                  .outlined(Fill::solid(argb(0xFF222222)))
                  .filled(Fill::vertical(argb(0xFF505050), argb(0xFF303030)))
                  .animated(hover)
                  .animated(pressed)
                  .glowing(focusGlow()))
        .with(StyleObject::text()
                  .aligned(Align::Client)
                  .withPadding({5, 2, 5, 2})
                  .filled(Fill::solid(argb(0xFFE0E0E0)))
                  .textAligned(Qt::AlignCenter));
}

StyleObject comboBoxStyle() {
    // A thick downward chevron in its 10 x 7 box.
    const QPolygonF chevron({{0, 0}, {0.5, 0.6}, {1, 0}, {1, 0.4}, {0.5, 1}, {0, 0.4}});
    return StyleObject::layout(QStringLiteral("comboboxstyle"))
        .with(StyleObject::rectangle(QStringLiteral("background"))
                  .covering()
                  .rounded(3)
                  .outlined(Fill::solid(argb(0xFF222222)))
                  .filled(Fill::vertical(argb(0xFF505050), argb(0xFF303030)))
                  .animated(whileMouseOver(0xFF505050, 0xFF707070, 0.2))
                  .glowing(focusGlow())
                  .with(StyleObject::layout(QStringLiteral("arrowstrip"))
                            .aligned(Align::Right)
                            .sized(15, 0)
                            .with(StyleObject::pathShape(QStringLiteral("arrow"), chevron)
                                      .aligned(Align::Center)
                                      .sized(10, 7)
                                      .filled(Fill::solid(argb(0xFFFFFFFF))))))
        .with(
            StyleObject::layout(QStringLiteral("content")).aligned(Align::Client).withPadding({2, 2, 23, 2}));
}

StyleObject comboListBoxStyle() {
    Animation fade;
    fade.property = kOpacity;
    fade.start = 0.0;
    fade.stop = 0.94;
    fade.seconds = 0.1;
    fade.trigger = QStringLiteral("IsOpen=true");
    fade.inverseTrigger = QStringLiteral("IsOpen=false");
    return StyleObject::layout(QStringLiteral("combolistboxstyle"))
        .covering()
        .withOpacity(0.94)
        .animated(fade)
        .with(StyleObject::rectangle(QStringLiteral("background"))
                  .covering()
                  .filled(Fill::solid(argb(0xFF333333)))
                  .outlined(Fill::solid(argb(0xFF222222)))
                  .rounded(3)
                  .withMargins(Margins::all(2))
                  .with(StyleObject::control(QStringLiteral("vscrollbar"), {})
                            .aligned(Align::Right)
                            .sized(16, 0)
                            .withPadding({2, 0, 0, 0}))
                  .with(StyleObject::control(QStringLiteral("hscrollbar"), {})
                            .aligned(Align::Bottom)
                            .sized(0, 16)
                            .withPadding({0, 2, 0, 0}))
                  .with(StyleObject::layout(QStringLiteral("content"))
                            .aligned(Align::Client)
                            .clipping()
                            .with(StyleObject::rectangle(QStringLiteral("selection"))
                                      .filled(Fill::solid(argb(0xFF936639)))
                                      .rounded(3)
                                      .noMouse())));
}

StyleObject listBoxItemStyle() {
    return StyleObject::layout(QStringLiteral("listboxitemstyle"))
        .with(StyleObject::control(QStringLiteral("check"), QStringLiteral("checkboxstyle"))
                  .aligned(Align::Left)
                  .sized(20, 0)
                  .hidden())
        .with(StyleObject::text()
                  .aligned(Align::Client)
                  .withPadding({3, 1, 3, 1})
                  .filled(Fill::solid(argb(0xFFEEEEEE)))
                  .textAligned(Qt::AlignLeft | Qt::AlignVCenter));
}

StyleObject scrollBarButtonStyle(ArrowDirection direction) {
    const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    QString name;
    Corners corners;
    switch (direction) {
    case ArrowDirection::Up:
        name = QStringLiteral("scrollbartopbutton");
        corners = Corners(Corner::TopLeft) | Corner::TopRight;
        break;
    case ArrowDirection::Down:
        name = QStringLiteral("scrollbarbottombutton");
        corners = Corners(Corner::BottomLeft) | Corner::BottomRight;
        break;
    case ArrowDirection::Left:
        name = QStringLiteral("scrollbarleftbutton");
        corners = Corners(Corner::TopLeft) | Corner::BottomLeft;
        break;
    case ArrowDirection::Right:
        name = QStringLiteral("scrollbarrightbutton");
        corners = Corners(Corner::TopRight) | Corner::BottomRight;
        break;
    }
    const Fill face = vertical ? Fill::horizontal(argb(0xFF606060), argb(0xFF303030))
                               : Fill::vertical(argb(0xFF606060), argb(0xFF303030));
    return StyleObject::layout(name).with(
        StyleObject::rectangle(QStringLiteral("background"))
            .covering()
            .filled(face)
            .rounded(2, corners)
            .with(StyleObject::pathShape(QStringLiteral("arrow"), triangle(direction))
                      .aligned(Align::Center)
                      .sized(vertical ? 8 : 7, vertical ? 7 : 8)
                      .filled(Fill::solid(argb(0xFF000000)))
                      .animated(whileMouseOver(0xFF000000, 0xFF202020, 0.1))));
}

StyleObject scrollBarTrackStyle(Qt::Orientation orientation) {
    const bool vertical = orientation == Qt::Vertical;
    const QColor light = argb(0xFF606060);
    const QColor dark = argb(0xFF303030);
    return StyleObject::layout(vertical ? QStringLiteral("scrollbarvtrackstyle")
                                        : QStringLiteral("scrollbarhtrackstyle"))
        .with(StyleObject::rectangle(QStringLiteral("background"))
                  .covering()
                  .filled(vertical ? Fill::horizontal(light, dark) : Fill::vertical(light, dark))
                  .with(StyleObject::rectangle(QStringLiteral("groove"))
                            .aligned(Align::Client)
                            .withPadding(Margins::all(2))
                            .rounded(7)
                            .filled(vertical ? Fill::horizontal(dark, light) : Fill::vertical(dark, light))))
        .with(StyleObject::control(QStringLiteral("thumb"),
                                   vertical ? QStringLiteral("vthumbstyle") : QStringLiteral("hthumbstyle"))
                  .withPadding(Margins::all(2)));
}

StyleObject scrollBarThumbStyle(Qt::Orientation orientation) {
    const bool vertical = orientation == Qt::Vertical;
    const QColor light = argb(0xFFF4BB40);
    const QColor dark = argb(0xFF674704);
    return StyleObject::layout(vertical ? QStringLiteral("vthumbstyle") : QStringLiteral("hthumbstyle"))
        .with(StyleObject::roundRect(QStringLiteral("background"))
                  .covering()
                  .outlined(Fill::solid(argb(0xFF404040)))
                  .filled(vertical ? Fill::horizontal(light, dark) : Fill::vertical(light, dark))
                  .animated(whileMouseOver(0xFFF4BB40, 0xFFF9DDA2, 0.1)));
}

StyleObject withScrollBarParts(StyleObject layout) {
    layout
        .with(StyleObject::rectangle(QStringLiteral("background"))
                  .covering()
                  .filled(Fill::solid(argb(0xFF484848))))
        .with(StyleObject::control(QStringLiteral("topbutton"), QStringLiteral("scrollbartopbutton"))
                  .aligned(Align::Top)
                  .sized(0, 18))
        .with(StyleObject::control(QStringLiteral("bottombutton"), QStringLiteral("scrollbarbottombutton"))
                  .aligned(Align::Bottom)
                  .sized(0, 18))
        .with(StyleObject::control(QStringLiteral("leftbutton"), QStringLiteral("scrollbarleftbutton"))
                  .aligned(Align::Left)
                  .sized(18, 0))
        .with(StyleObject::control(QStringLiteral("rightbutton"), QStringLiteral("scrollbarrightbutton"))
                  .aligned(Align::Right)
                  .sized(18, 0))
        .with(StyleObject::control(QStringLiteral("vtrack"), QStringLiteral("scrollbarvtrackstyle"))
                  .aligned(Align::Client))
        .with(StyleObject::control(QStringLiteral("htrack"), QStringLiteral("scrollbarhtrackstyle"))
                  .aligned(Align::Client));
    return layout;
}

StyleObject scrollBarStyle() {
    return withScrollBarParts(StyleObject::layout(QStringLiteral("scrollbarstyle")));
}

StyleObject trackBarStyle() {
    return StyleObject::layout(QStringLiteral("trackbarstyle"))
        .with(StyleObject::roundRect(QStringLiteral("htrack"))
                  .aligned(Align::VertCenter)
                  .sized(0, 6)
                  .withPadding(Margins::all(4))
                  .filled(Fill::vertical(argb(0xFF303030), argb(0xFF606060)))
                  // The groove's own lighter grey rather than xFF303030, so that its edge stands
                  // out from the black behind it by 3:1.
                  .outlined(Fill::solid(argb(0xFF606060)))
                  .glowing(focusGlow()))
        .with(StyleObject::control(QStringLiteral("thumb"), QStringLiteral("thumbbarstyle"))
                  .sized(15, 14)
                  .withPadding(Margins::all(-2)));
}

StyleObject thumbBarStyle() {
    Animation over;
    over.property = kFillColour;
    over.start = argb(0xFF808080);
    over.stop = argb(0xFFCCCCCC);
    over.seconds = 0.1;
    over.trigger = QStringLiteral("IsMouseOver=true");
    Animation left = over;
    left.start = argb(0xFFCCCCCC);
    left.stop = argb(0xFF808080);
    left.trigger = QStringLiteral("IsMouseOver=false");
    return StyleObject::layout(QStringLiteral("thumbbarstyle"))
        .sized(16, 16)
        .with(StyleObject::ellipse(QStringLiteral("circle"))
                  .aligned(Align::Center)
                  .sized(12, 12)
                  .filled(Fill::vertical(argb(0xFF606060), argb(0xFF303030)))
                  // A light ring rather than xFF202020: the thumb, which shows where the flow
                  // stands, stands out by 3:1 from the groove and from the black behind it.
                  .outlined(Fill::solid(argb(0xFFE0E0E0)))
                  .animated(over)
                  .animated(left));
}

StyleObject backgroundStyle() {
    return StyleObject::rectangle(QStringLiteral("backgroundstyle"))
        .covering()
        .filled(Fill::solid(argb(0xFF505050)));
}

StyleObject panelStyle() {
    return StyleObject::rectangle(QStringLiteral("panelstyle"))
        .covering()
        .rounded(2)
        .outlined(Fill::solid(argb(0xFF303030)))
        .filled(
            Fill::gradient({{0, argb(0xFF404040)}, {0.6981818, argb(0xFF404040)}, {1, argb(0xFF303030)}}));
}

StyleObject labelStyle() {
    return StyleObject::layout(QStringLiteral("labelstyle"))
        .with(StyleObject::text()
                  .aligned(Align::Client)
                  .filled(Fill::solid(argb(0xFFE0E0E0)))
                  .textAligned(Qt::AlignLeft | Qt::AlignVCenter));
}

std::shared_ptr<StyleBook> darkTheme(const QString& bookName) {
    // In the order the theme keeps them.
    return std::make_shared<StyleBook>(
        bookName, std::vector<StyleObject>{
                      thumbBarStyle(), scrollBarTrackStyle(Qt::Vertical), scrollBarTrackStyle(Qt::Horizontal),
                      scrollBarButtonStyle(ArrowDirection::Left), scrollBarButtonStyle(ArrowDirection::Right),
                      scrollBarButtonStyle(ArrowDirection::Up), scrollBarButtonStyle(ArrowDirection::Down),
                      scrollBarThumbStyle(Qt::Horizontal), scrollBarThumbStyle(Qt::Vertical), trackBarStyle(),
                      scrollBarStyle(), backgroundStyle(), panelStyle(), buttonStyle(), labelStyle(),
                      listBoxItemStyle(), comboListBoxStyle(), comboBoxStyle()});
}

} // namespace styles
