// Geometry and painting of the controls Qt draws in parts: scroll bars (arrow buttons, track,
// thumb), sliders (groove and thumb) and combo boxes (content and arrow strip). The sizes come from
// the styles: the arrow buttons' depth, the thumb's size and padding, the content's padding.

#include "styles/StyleInstance.h"
#include "styles/StyleLayout.h"
#include "styles/StylePainter.h"
#include "styles/ThemeStyle.h"
#include "styles/WindowTheme.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>

#include <algorithm>

namespace styles {

namespace {

constexpr int kDefaultScrollBarExtent = 16;

QRect toRect(const QRectF& rect) {
    return rect.toAlignedRect();
}

const QAbstractScrollArea* owningArea(const QWidget* bar) {
    const QWidget* parent = bar ? bar->parentWidget() : nullptr;
    for (int level = 0; parent && level < 2; ++level, parent = parent->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent))
            return area;
    }
    return nullptr;
}

} // namespace

QStyleOptionSlider sliderOption(const QWidget* widget) {
    QStyleOptionSlider option;
    const auto* slider = qobject_cast<const QAbstractSlider*>(widget);
    if (!slider)
        return option;
    option.initFrom(widget);
    option.subControls = QStyle::SC_All;
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    if (slider->orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
        option.upsideDown = slider->invertedAppearance() != (widget->layoutDirection() == Qt::RightToLeft);
    } else {
        option.upsideDown = qobject_cast<const QSlider*>(widget) ? !slider->invertedAppearance()
                                                                 : slider->invertedAppearance();
    }
    return option;
}

int ThemeStyle::scrollBarExtent(const QWidget* widget) const {
    const auto* bar = qobject_cast<const QScrollBar*>(widget);
    if (const auto* area = owningArea(widget); bar && area) {
        const StyleObject* areaStyle = styleFor(area);
        if (areaStyle && areaStyle->kind != ObjectKind::Native) {
            const bool vertical = bar->orientation() == Qt::Vertical;
            if (const auto* part =
                    areaStyle->part(vertical ? QStringLiteral("vscrollbar") : QStringLiteral("hscrollbar"))) {
                const qreal extent = vertical ? part->size.width() : part->size.height();
                if (extent > 0)
                    return int(extent);
            }
        }
    }
    return kDefaultScrollBarExtent;
}

int ThemeStyle::scrollBarButtonDepth(const QWidget* widget, Qt::Orientation orientation) const {
    const StyleObject* style = styleFor(widget);
    if (!style || style->kind == ObjectKind::Native)
        return 0;
    const bool vertical = orientation == Qt::Vertical;
    const auto* button = style->part(vertical ? QStringLiteral("topbutton") : QStringLiteral("leftbutton"));
    if (!button || !button->visible)
        return 0;
    return int(vertical ? button->size.height() : button->size.width());
}

QRect ThemeStyle::scrollBarRect(const QStyleOptionSlider& option, SubControl subControl,
                                const QWidget* widget) const {
    const bool vertical = option.orientation == Qt::Vertical;
    const QRect rect = option.rect;
    const int length = vertical ? rect.height() : rect.width();
    const int depth = std::min(scrollBarButtonDepth(widget, option.orientation), length / 2);
    const auto along = [&](int from, int size) {
        return vertical ? QRect(rect.left(), rect.top() + from, rect.width(), size)
                        : QRect(rect.left() + from, rect.top(), size, rect.height());
    };
    const QRect groove = along(depth, length - 2 * depth);
    switch (subControl) {
    case SC_ScrollBarSubLine:
        return along(0, depth);
    case SC_ScrollBarAddLine:
        return along(length - depth, depth);
    case SC_ScrollBarGroove:
        return groove;
    default:
        break;
    }

    // The thumb moves inside the track, inset by the thumb's padding.
    Margins inset = Margins::all(2);
    if (const StyleObject* style = styleFor(widget)) {
        if (const auto* trackPart =
                style->part(vertical ? QStringLiteral("vtrack") : QStringLiteral("htrack"))) {
            if (const auto* track = library().findNamed(theme(), trackPart->controlStyle)) {
                if (const auto* thumb = track->part(QStringLiteral("thumb")))
                    inset = thumb->padding;
            }
        }
    }
    const QRect area = toRect(shrunk(QRectF(groove), inset));
    const int areaLength = vertical ? area.height() : area.width();
    const int range = option.maximum - option.minimum;
    const int minimum = std::min(areaLength, vertical ? area.width() : area.height());
    int thumbLength = areaLength;
    if (range > 0)
        thumbLength =
            std::max(minimum, int(qint64(areaLength) * option.pageStep / (range + option.pageStep)));
    thumbLength = std::min(thumbLength, areaLength);
    const int offset = sliderPositionFromValue(option.minimum, option.maximum, option.sliderPosition,
                                               areaLength - thumbLength, option.upsideDown);
    const QRect thumb = vertical ? QRect(area.left(), area.top() + offset, area.width(), thumbLength)
                                 : QRect(area.left() + offset, area.top(), thumbLength, area.height());
    switch (subControl) {
    case SC_ScrollBarSlider:
        return thumb;
    case SC_ScrollBarSubPage:
        return vertical ? QRect(groove.left(), groove.top(), groove.width(), thumb.top() - groove.top())
                        : QRect(groove.left(), groove.top(), thumb.left() - groove.left(), groove.height());
    case SC_ScrollBarAddPage:
        return vertical
                   ? QRect(groove.left(), thumb.bottom() + 1, groove.width(),
                           groove.bottom() - thumb.bottom())
                   : QRect(thumb.right() + 1, groove.top(), groove.right() - thumb.right(), groove.height());
    default:
        return {};
    }
}

QRect ThemeStyle::sliderRect(const QStyleOptionSlider& option, SubControl subControl,
                             const QWidget* widget) const {
    const StyleObject* style = styleFor(widget);
    const QRectF rect(option.rect);
    // The style's parts laid out in a control `scale` times smaller, then made as large as it is.
    const qreal scale = layoutScale(widget);
    const QRectF own = partRect(*style, QRectF(QPointF(0, 0), rect.size() / scale), QStringLiteral("htrack"));
    const QRectF groove(rect.topLeft() + own.topLeft() * scale, own.size() * scale);
    const auto* thumb = style->part(QStringLiteral("thumb"));
    const QSizeF thumbSize = (thumb ? thumb->size : QSizeF(15, 14)) * scale;
    switch (subControl) {
    case SC_SliderGroove:
        return toRect(groove);
    case SC_SliderHandle: {
        // The thumb travels along the groove; it stands centred across the control.
        const int travel = std::max(0, int(groove.width() - thumbSize.width()));
        const int offset = sliderPositionFromValue(option.minimum, option.maximum, option.sliderPosition,
                                                   travel, option.upsideDown);
        return QRect(int(groove.left()) + offset, int(rect.top() + (rect.height() - thumbSize.height()) / 2),
                     int(thumbSize.width()), int(thumbSize.height()));
    }
    default:
        return option.rect;
    }
}

QRect ThemeStyle::comboRect(const QStyleOptionComplex& option, SubControl subControl,
                            const QWidget* widget) const {
    const StyleObject* style = styleFor(widget);
    const QRectF rect(option.rect);
    switch (subControl) {
    case SC_ComboBoxEditField:
        return toRect(partRect(*style, rect, QStringLiteral("content")));
    case SC_ComboBoxArrow:
        return toRect(partRect(*style, rect, QStringLiteral("arrowstrip")));
    default:
        return option.rect;
    }
}

void ThemeStyle::paintScrollBar(const QStyleOptionSlider& option, QPainter& painter, const QWidget* widget,
                                StyleInstance& instance) const {
    const bool vertical = option.orientation == Qt::Vertical;
    // The background; the nested controls are painted where the scroll bar's geometry puts them.
    paintStyle(painter, instance.root(), option.rect);
    const auto paintPart = [&](const QString& name, SubControl sub) {
        if (auto* part = instance.nested(name)) {
            const QRect where = scrollBarRect(option, sub, widget);
            if (!where.isEmpty())
                paintStyle(painter, part->root(), where);
            return part;
        }
        return static_cast<StyleInstance*>(nullptr);
    };
    paintPart(vertical ? QStringLiteral("topbutton") : QStringLiteral("leftbutton"), SC_ScrollBarSubLine);
    paintPart(vertical ? QStringLiteral("bottombutton") : QStringLiteral("rightbutton"), SC_ScrollBarAddLine);
    if (auto* track =
            paintPart(vertical ? QStringLiteral("vtrack") : QStringLiteral("htrack"), SC_ScrollBarGroove)) {
        if (auto* thumb = track->nested(QStringLiteral("thumb"))) {
            if (option.maximum > option.minimum)
                paintStyle(painter, thumb->root(), scrollBarRect(option, SC_ScrollBarSlider, widget));
        }
    }
}

void ThemeStyle::paintSlider(const QStyleOptionSlider& option, QPainter& painter, const QWidget* widget,
                             StyleInstance& instance) const {
    const StyleObject& root = instance.root();
    // Drawn `scale` times smaller and enlarged, so that the groove, its glow and the thumb keep
    // their proportions in a control laid out larger than its style.
    const qreal scale = layoutScale(widget);
    const QRectF rect(QPointF(0, 0), QSizeF(option.rect.size()) / scale);
    painter.save();
    painter.translate(option.rect.topLeft());
    painter.scale(scale, scale);
    paintStyle(painter, root, rect);
    if (const auto* groove = root.part(QStringLiteral("htrack")); groove && instance.glowOn(*groove)) {
        const qreal radius = groove->kind == ObjectKind::RoundRect ? -1 : groove->radius;
        paintGlow(painter, partRect(root, rect, QStringLiteral("htrack")), radius, *groove->glow);
    }
    if (const auto* thumbPart = root.part(QStringLiteral("thumb"))) {
        if (auto* thumb = instance.nested(thumbPart)) {
            // The thumb's padding is negative: it overhangs its place.
            const QRectF handle = sliderRect(option, SC_SliderHandle, widget);
            const QRectF place((handle.topLeft() - QPointF(option.rect.topLeft())) / scale,
                               handle.size() / scale);
            paintStyle(painter, thumb->root(), shrunk(place, thumbPart->padding));
        }
    }
    painter.restore();
}

} // namespace styles
