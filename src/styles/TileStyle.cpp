#include "styles/TileStyle.h"

#include "styles/StyleLayout.h"
#include "styles/StyleLibrary.h"

namespace styles {

namespace {

const StyleObject* checkControlOf(const StyleObject& itemStyle) {
    return itemStyle.binding(QStringLiteral("isInstalled"));
}

const Animation* opacityAnimation(const StyleObject& mark, bool fadeIn) {
    for (const auto& animation : mark.animations) {
        if (animation.property.compare(QLatin1String("Opacity"), Qt::CaseInsensitive) != 0)
            continue;
        const bool rises = animation.stop.toDouble() > animation.start.toDouble();
        if (rises == fadeIn)
            return &animation;
    }
    return nullptr;
}

} // namespace

std::optional<TileLook> tileLook(const StyleObject& itemStyle, const StyleObject& checkStyle) {
    const auto* name = itemStyle.binding(QStringLiteral("fontName"));
    const auto* check = checkControlOf(itemStyle);
    const auto* mark = checkStyle.binding(QStringLiteral("checkmark"));
    if (!name || !check || !mark)
        return std::nullopt;
    TileLook look;
    look.margins = itemStyle.margins;
    look.nameBandHeight = name->size.height();
    look.nameColour = name->fill.firstColour();
    look.nameFontFamily = name->fontFamily;
    look.nameFontSize = name->fontSize;
    look.nameAlignment = name->textAlign;
    look.nameWraps = name->wordWrap;
    if (const auto* strip = itemStyle.part(QStringLiteral("markstrip")))
        look.markStripHeight = strip->size.height();
    look.markBox = check->size;
    look.markSize = mark->size;
    if (const auto* in = opacityAnimation(*mark, true))
        look.markFadeInSeconds = in->seconds;
    if (const auto* out = opacityAnimation(*mark, false))
        look.markVanishSeconds = out->seconds;
    return look;
}

TileParts tileParts(const StyleObject& itemStyle, const StyleObject& checkStyle, const QRectF& tile) {
    TileParts parts;
    parts.nameBand = rectOf(itemStyle, tile, itemStyle.binding(QStringLiteral("fontName")));
    parts.picture = rectOf(itemStyle, tile, itemStyle.binding(QStringLiteral("Image")));
    if (const auto* check = checkControlOf(itemStyle)) {
        const QRectF box = rectOf(itemStyle, tile, check);
        // The mark's style covers its check box.
        parts.mark = rectOf(checkStyle, box, checkStyle.binding(QStringLiteral("checkmark")));
    }
    return parts;
}

std::optional<ListLook> listLook(const StyleObject& listStyle) {
    const auto* background = listStyle.part(QStringLiteral("background"));
    const auto* content = listStyle.part(QStringLiteral("content"));
    if (!background || !content)
        return std::nullopt;
    ListLook look;
    look.background = background->fill;
    look.frame = background->stroke;
    look.frameMargins = background->margins;
    look.contentPadding = content->padding;
    if (const auto* selection = listStyle.part(QStringLiteral("selection")))
        look.selection = selection->fill;
    look.focusGlow = listStyle.glow;
    if (const auto* bar = listStyle.part(QStringLiteral("vscrollbar")))
        look.verticalScrollBarWidth = bar->size.width();
    if (const auto* bar = listStyle.part(QStringLiteral("hscrollbar")))
        look.horizontalScrollBarHeight = bar->size.height();
    return look;
}

ListWindowStyles listWindowStyles(const StyleLibrary& library, const StyleBook* theme) {
    ListWindowStyles styles;
    styles.item = library.findNamed(theme, QStringLiteral("ItemStyle"));
    styles.check = library.findNamed(theme, QStringLiteral("customcheck2"));
    styles.list = library.findNamed(theme, QStringLiteral("ListBox1Style1"));
    return styles;
}

} // namespace styles
