#include "styles/ListStyles.h"

#include "styles/DarkTheme.h"

namespace styles {

StyleObject itemStyle() {
    return StyleObject::layout(QStringLiteral("ItemStyle"))
        .covering()
        .withMargins(Margins::all(10))
        .with(StyleObject::text(QStringLiteral("fontName"))
                  .bound(QStringLiteral("fontName"))
                  .aligned(Align::Bottom)
                  .sized(0, 25)
                  .filled(Fill::solid(argb(0xFFFFFFFF)))
                  .font(QStringLiteral("Verdana"), 18)
                  .textAligned(Qt::AlignCenter)
                  .wrapping()
                  .noMouse())
        .with(StyleObject::layout(QStringLiteral("picturearea"))
                  .aligned(Align::Client)
                  .with(StyleObject::image(QStringLiteral("Image"))
                            .bound(QStringLiteral("Image"))
                            .aligned(Align::Client)
                            .clipping()
                            .noMouse()
                            .with(StyleObject::layout(QStringLiteral("markstrip"))
                                      .aligned(Align::Bottom)
                                      .sized(0, 50)
                                      .with(StyleObject::control(QStringLiteral("check"),
                                                                 QStringLiteral("customcheck2"))
                                                .bound(QStringLiteral("isInstalled"))
                                                .aligned(Align::Right)
                                                .sized(55, 50)
                                                .noMouse()))));
}

StyleObject customCheck2Style() {
    Animation fadeIn;
    fadeIn.property = QStringLiteral("Opacity");
    fadeIn.start = 0.0;
    fadeIn.stop = 1.0;
    fadeIn.seconds = 0.2;
    fadeIn.trigger = QStringLiteral("IsChecked=True");
    Animation vanish;
    vanish.property = QStringLiteral("Opacity");
    vanish.start = 1.0;
    vanish.stop = 0.0;
    vanish.seconds = 0.00001;
    vanish.trigger = QStringLiteral("IsChecked=false");
    vanish.enabled = true;
    return StyleObject::layout(QStringLiteral("customcheck2"))
        .covering()
        .sized(50, 50)
        .with(StyleObject::image(QStringLiteral("checkmark"))
                  .bound(QStringLiteral("checkmark"))
                  .sized(50, 50)
                  .noMouse()
                  .animated(fadeIn)
                  .animated(vanish));
}

StyleObject listBox1Style1() {
    return StyleObject::layout(QStringLiteral("ListBox1Style1"))
        .covering()
        .glowing({argb(0x82005ACC), 0.2, 0.9, QStringLiteral("IsFocused=true")})
        .with(StyleObject::rectangle(QStringLiteral("background"))
                  .covering()
                  .filled(Fill::solid(argb(0xFF000000)))
                  .outlined(Fill::solid(argb(0xFF8E8E8E)))
                  .withMargins(Margins::all(1))
                  .noMouse()
                  .with(StyleObject::control(QStringLiteral("vscrollbar"),
                                             QStringLiteral("ListBox1vscrollbar1"))
                            .aligned(Align::Right)
                            .sized(16, 0))
                  .with(StyleObject::control(QStringLiteral("hscrollbar"),
                                             QStringLiteral("ListBox1hscrollbar1"))
                            .aligned(Align::Bottom)
                            .sized(0, 16))
                  .with(StyleObject::control(QStringLiteral("vsmallscrollbar"),
                                             QStringLiteral("ListBox1vsmallscrollbar1"))
                            .aligned(Align::Right)
                            .sized(8, 0)
                            .hidden())
                  .with(StyleObject::control(QStringLiteral("hsmallscrollbar"),
                                             QStringLiteral("ListBox1hsmallscrollbar1"))
                            .aligned(Align::Bottom)
                            .sized(0, 8)
                            .hidden())
                  .with(StyleObject::layout(QStringLiteral("content"))
                            .aligned(Align::Client)
                            .withPadding({10, 10, 10, 0})
                            .clipping()
                            // A red a shade darker than xFFFF0000, on which the tile's white name
                            // reaches 4.5:1.
                            .with(StyleObject::rectangle(QStringLiteral("selection"))
                                      .filled(Fill::gradient({{0, argb(0xFFEE0000)}, {1, argb(0xFFEE0000)}}))
                                      .noMouse())));
}

StyleObject listBox1ScrollBarStyle(const QString& name) {
    return withScrollBarParts(StyleObject::layout(name).covering());
}

StyleObject listBox1SmallScrollBarStyle(const QString& name) {
    // Tracks only; the list never asks for small scroll bars.
    return StyleObject::layout(name)
        .covering()
        .with(StyleObject::control(QStringLiteral("vtrack"), QStringLiteral("smallscrollbarvtrackstyle"))
                  .aligned(Align::Client))
        .with(StyleObject::control(QStringLiteral("htrack"), QStringLiteral("smallscrollbarhtrackstyle"))
                  .aligned(Align::Client));
}

std::shared_ptr<StyleBook> listTileStyles(const QString& bookName) {
    return std::make_shared<StyleBook>(bookName, std::vector<StyleObject>{itemStyle(), customCheck2Style()});
}

std::shared_ptr<StyleBook> listBoxStyles(const QString& bookName) {
    return std::make_shared<StyleBook>(
        bookName, std::vector<StyleObject>{
                      listBox1Style1(), listBox1ScrollBarStyle(QStringLiteral("ListBox1vscrollbar1")),
                      listBox1ScrollBarStyle(QStringLiteral("ListBox1hscrollbar1")),
                      listBox1SmallScrollBarStyle(QStringLiteral("ListBox1vsmallscrollbar1")),
                      listBox1SmallScrollBarStyle(QStringLiteral("ListBox1hsmallscrollbar1"))});
}

} // namespace styles
