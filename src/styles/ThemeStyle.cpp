#include "styles/ThemeStyle.h"

#include "styles/PopupFade.h"
#include "styles/StyleInstance.h"
#include "styles/StyleLayout.h"
#include "styles/StylePainter.h"
#include "styles/StylesLog.h"
#include "styles/WindowTheme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusFrame>
#include <QHoverEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyledItemDelegate>

#include <cmath>

namespace styles {

namespace {

bool isComboPopup(const QWidget* widget) {
    return widget && widget->isWindow() && qobject_cast<const QComboBox*>(widget->parentWidget());
}

bool isComboView(const QWidget* widget) {
    return qobject_cast<const QAbstractItemView*>(widget) && isComboPopup(widget->parentWidget());
}

// The scroll area whose scroll bar `bar` is.
const QAbstractScrollArea* scrollAreaOf(const QScrollBar* bar) {
    const QWidget* parent = bar->parentWidget();
    for (int level = 0; parent && level < 2; ++level, parent = parent->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent)) {
            if (area->verticalScrollBar() == bar || area->horizontalScrollBar() == bar)
                return area;
        }
    }
    return nullptr;
}

bool drawsItself(const StyleObject* style) {
    return style && style->kind != ObjectKind::Native;
}

QColor textColourOf(const StyleObject& style) {
    const StyleObject* text = style.part(QStringLiteral("text"));
    return text ? text->fill.firstColour() : QColor();
}

// Where the two scroll bars of `area` meet, in its coordinates; empty unless both are shown.
QRect scrollCornerOf(const QAbstractScrollArea* area) {
    const QScrollBar* vertical = area ? area->verticalScrollBar() : nullptr;
    const QScrollBar* horizontal = area ? area->horizontalScrollBar() : nullptr;
    if (!vertical || !horizontal || !vertical->isVisible() || !horizontal->isVisible())
        return {};
    return QRect(vertical->mapTo(area, QPoint(0, 0)).x(), horizontal->mapTo(area, QPoint(0, 0)).y(),
                 vertical->width(), horizontal->height());
}

// The object of a style that carries the glow around the whole control: the root or a part
// covering it.
const StyleObject* outerGlowOf(const StyleObject& root) {
    if (root.glow)
        return &root;
    for (const auto& child : root.children) {
        if (child.glow && child.align == Align::Contents)
            return &child;
    }
    return nullptr;
}

} // namespace

ThemeStyle::ThemeStyle(std::shared_ptr<const StyleBook> theme, const StyleLibrary& library)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), fTheme(std::move(theme)),
      fLibrary(library) {}

ThemeStyle::~ThemeStyle() {
    // Widgets that still carry an instance lose it with the style that drives it.
    const auto instances = fInstances.values();
    fInstances.clear();
    for (auto* instance : instances) {
        instance->disconnect(this);
        delete instance;
    }
}

ThemeStyle::Role ThemeStyle::roleOf(const QWidget* widget) const {
    if (!widget)
        return Role::None;
    if (qobject_cast<const QAbstractButton*>(widget))
        return qobject_cast<const QPushButton*>(widget) ? Role::Button : Role::None;
    if (qobject_cast<const QComboBox*>(widget))
        return Role::ComboBox;
    if (isComboPopup(widget))
        return Role::ComboPopup;
    if (isComboView(widget))
        return Role::ComboView;
    if (qobject_cast<const QScrollBar*>(widget))
        return Role::ScrollBar;
    if (const auto* slider = qobject_cast<const QSlider*>(widget))
        return slider->orientation() == Qt::Horizontal ? Role::Slider : Role::None;
    if (qobject_cast<const QAbstractItemView*>(widget))
        return Role::ListBox;
    if (qobject_cast<const QLabel*>(widget))
        return Role::Label;
    return Role::None;
}

std::optional<ControlKind> ThemeStyle::kindOf(const QWidget* widget) const {
    switch (roleOf(widget)) {
    case Role::Button:
        return ControlKind::PushButton;
    case Role::ComboBox:
        return ControlKind::ComboBox;
    case Role::ComboPopup:
    case Role::ComboView:
        return ControlKind::ComboListBox;
    case Role::ScrollBar:
        return ControlKind::ScrollBar;
    case Role::Slider:
        return ControlKind::TrackBar;
    case Role::ListBox:
        return ControlKind::ListBox;
    case Role::Label:
        return ControlKind::Label;
    case Role::None:
        break;
    }
    return std::nullopt;
}

QString ThemeStyle::styleNameOf(const QWidget* widget) const {
    QString name = styleName(widget);
    if (!name.isEmpty())
        return name;
    // A scroll bar without a name of its own takes the one its scroll area's style gives it.
    if (const auto* bar = qobject_cast<const QScrollBar*>(widget)) {
        if (const auto* area = scrollAreaOf(bar)) {
            const StyleObject* areaStyle = styleFor(area);
            if (drawsItself(areaStyle)) {
                const auto* part =
                    areaStyle->part(bar->orientation() == Qt::Vertical ? QStringLiteral("vscrollbar")
                                                                       : QStringLiteral("hscrollbar"));
                if (part && part->kind == ObjectKind::Control)
                    return part->controlStyle;
            }
        }
    }
    if (isComboView(widget))
        return styleName(widget->parentWidget());
    return {};
}

const StyleObject* ThemeStyle::styleFor(const QWidget* widget) const {
    const auto kind = kindOf(widget);
    if (!kind)
        return nullptr;
    return fLibrary.find(fTheme.get(), styleNameOf(widget), *kind);
}

StyleInstance* ThemeStyle::instanceOf(const QWidget* widget) const {
    return fInstances.value(widget, nullptr);
}

const StyleObject* ThemeStyle::listStyleFor(const QWidget* view) const {
    if (isComboView(view))
        return styleFor(view->parentWidget());
    return styleFor(view);
}

const StyleObject* ThemeStyle::itemStyle() const {
    const StyleObject* style = fLibrary.find(fTheme.get(), {}, ControlKind::ListBoxItem);
    return drawsItself(style) ? style : nullptr;
}

void ThemeStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    const Role role = roleOf(widget);
    const StyleObject* style = styleFor(widget);
    if (!drawsItself(style))
        return;
    adoptPalette(widget, role, *style);
    // Views only show their items by a style found elsewhere; labels take their colour only.
    if (role == Role::ComboView || role == Role::Label)
        return;

    forget(widget);
    auto* instance = new StyleInstance(*style, &fLibrary, fTheme.get(), widget);
    instance->setObjectName(QStringLiteral("styleInstance"));
    fInstances.insert(widget, instance);
    // The instance goes with its widget; so do the widget's glow frame and popup fade.
    connect(instance, &QObject::destroyed, this, [this, widget] {
        fInstances.remove(widget);
        fFades.remove(widget);
        if (auto frame = fGlowFrames.take(widget))
            frame->deleteLater();
    });
    connect(instance, &StyleInstance::changed, widget, [this, widget] {
        widget->update();
        updateGlowFrame(widget);
    });
    widget->setAttribute(Qt::WA_Hover, true);
    widget->installEventFilter(this);

    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::pressed, instance,
                [instance] { instance->setState(StateProperty::IsPressed, true); });
        connect(button, &QAbstractButton::released, instance,
                [instance] { instance->setState(StateProperty::IsPressed, false); });
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Items go through the style (CE_ItemViewItem), which paints them from the item style.
        if (!qobject_cast<QStyledItemDelegate*>(combo->itemDelegate()))
            combo->setItemDelegate(new QStyledItemDelegate(combo));
    }
    if (role == Role::ComboPopup)
        fFades.insert(widget, new PopupFade(widget, instance));

    instance->setState(StateProperty::IsFocused, widget->hasFocus());
    instance->setState(StateProperty::IsOpen, role == Role::ComboPopup && widget->isVisible());
    instance->start();
}

void ThemeStyle::unpolish(QWidget* widget) {
    widget->removeEventFilter(this);
    forget(widget);
    QProxyStyle::unpolish(widget);
}

void ThemeStyle::forget(const QWidget* widget) {
    if (auto fade = fFades.take(widget))
        delete fade.data();
    if (auto frame = fGlowFrames.take(widget))
        frame->deleteLater();
    if (auto* instance = fInstances.take(widget)) {
        instance->disconnect(this);
        delete instance;
    }
}

void ThemeStyle::adoptPalette(QWidget* widget, Role role, const StyleObject& style) {
    QPalette palette = widget->palette();
    const auto* item = itemStyle();
    switch (role) {
    case Role::Button:
        palette.setColor(QPalette::ButtonText, textColourOf(style));
        break;
    case Role::Label:
        palette.setColor(QPalette::WindowText, textColourOf(style));
        break;
    case Role::ComboBox:
        if (item) {
            palette.setColor(QPalette::ButtonText, textColourOf(*item));
            palette.setColor(QPalette::Text, textColourOf(*item));
        }
        break;
    case Role::ComboPopup:
        if (const auto* background = style.part(QStringLiteral("background")))
            palette.setColor(QPalette::Window, background->fill.firstColour());
        break;
    case Role::ComboView: {
        palette.setColor(QPalette::Base, Qt::transparent);
        if (item)
            palette.setColor(QPalette::Text, textColourOf(*item));
        auto* view = static_cast<QAbstractItemView*>(widget);
        view->setFrameShape(QFrame::NoFrame);
        view->viewport()->setAutoFillBackground(false);
        break;
    }
    case Role::ListBox:
        if (const auto* background = style.part(QStringLiteral("background"))) {
            palette.setColor(QPalette::Base, background->fill.firstColour());
            palette.setColor(QPalette::Window, background->fill.firstColour());
        }
        // Entries without a look of their own are list entries.
        if (item)
            palette.setColor(QPalette::Text, textColourOf(*item));
        break;
    default:
        return;
    }
    widget->setPalette(palette);
}

bool ThemeStyle::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    StyleInstance* instance = widget ? instanceOf(widget) : nullptr;
    if (!instance)
        return QProxyStyle::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        updateHover(widget, static_cast<QHoverEvent*>(event)->position().toPoint(), true);
        break;
    case QEvent::HoverLeave:
        updateHover(widget, {}, false);
        break;
    case QEvent::FocusIn:
        instance->setState(StateProperty::IsFocused, true);
        break;
    case QEvent::FocusOut:
        // A combo box keeps its focus look while its own list is open.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            instance->setState(StateProperty::IsFocused, false);
        break;
    case QEvent::Show:
        if (roleOf(widget) == Role::ComboPopup)
            instance->setState(StateProperty::IsOpen, true);
        updateGlowFrame(widget);
        break;
    case QEvent::Hide:
        if (roleOf(widget) == Role::ComboPopup) {
            if (auto fade = fFades.value(widget))
                fade->closing();
            instance->setState(StateProperty::IsOpen, false);
        }
        break;
    default:
        break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

void ThemeStyle::updateHover(QWidget* widget, const QPoint& pos, bool inside) {
    StyleInstance* instance = instanceOf(widget);
    switch (roleOf(widget)) {
    case Role::ScrollBar: {
        const auto option = sliderOption(widget);
        const SubControl hit =
            inside ? hitTestComplexControl(CC_ScrollBar, &option, pos, widget) : SubControl(SC_None);
        const bool vertical = option.orientation == Qt::Vertical;
        const auto setPart = [instance](const QString& name, bool over) {
            if (auto* part = instance->nested(name))
                part->setState(StateProperty::IsMouseOver, over);
        };
        setPart(vertical ? QStringLiteral("topbutton") : QStringLiteral("leftbutton"),
                hit == SC_ScrollBarSubLine);
        setPart(vertical ? QStringLiteral("bottombutton") : QStringLiteral("rightbutton"),
                hit == SC_ScrollBarAddLine);
        if (auto* track = instance->nested(vertical ? QStringLiteral("vtrack") : QStringLiteral("htrack"))) {
            if (auto* thumb = track->nested(QStringLiteral("thumb")))
                thumb->setState(StateProperty::IsMouseOver, hit == SC_ScrollBarSlider);
        }
        instance->setState(StateProperty::IsMouseOver, inside);
        break;
    }
    case Role::Slider: {
        const auto option = sliderOption(widget);
        const bool overThumb =
            inside && hitTestComplexControl(CC_Slider, &option, pos, widget) == SC_SliderHandle;
        if (auto* thumb = instance->nested(QStringLiteral("thumb")))
            thumb->setState(StateProperty::IsMouseOver, overThumb);
        instance->setState(StateProperty::IsMouseOver, inside);
        break;
    }
    default:
        instance->setState(StateProperty::IsMouseOver, inside);
        break;
    }
}

void ThemeStyle::updateGlowFrame(QWidget* widget) {
    StyleInstance* instance = instanceOf(widget);
    if (!instance)
        return;
    const StyleObject* glowing = outerGlowOf(instance->root());
    const bool on = glowing && instance->glowOn(*glowing) && widget->isVisible() && widget->parentWidget();
    auto frame = fGlowFrames.value(widget);
    if (!on) {
        if (frame) {
            frame->setWidget(nullptr);
            frame->hide();
        }
        return;
    }
    if (!frame) {
        frame = new QFocusFrame(widget->parentWidget());
        frame->setStyle(this);
        frame->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        fGlowFrames.insert(widget, frame);
    }
    if (frame->widget() != widget)
        frame->setWidget(widget);
    frame->show();
}

void ThemeStyle::paintScrollCorner(QPainter& painter, const QAbstractScrollArea* area) const {
    // The list's style docks its vertical scroll bar first, so that bar runs down past the end of
    // the horizontal one: the square where they meet shows the vertical bar's background, not the
    // list's.
    const QRect corner = scrollCornerOf(area);
    if (corner.isEmpty())
        return;
    if (const StyleObject* bar = styleFor(area->verticalScrollBar()); drawsItself(bar)) {
        if (const auto* background = bar->part(QStringLiteral("background")))
            paintStyle(painter, *background, corner);
    }
}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    switch (element) {
    case PE_FrameFocusRect:
        // The theme shows focus by its glows.
        if (drawsItself(styleFor(widget)) || isComboView(widget))
            return;
        // A control the theme has no style for (the cover flow's key holder) gets a solid ring in
        // its highlight colour: the base style's faint one hardly stands out from a dark window.
        if (widget) {
            const QRectF ring = QRectF(option->rect).adjusted(1, 1, -1, -1);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(ring);
            painter->restore();
            return;
        }
        break;
    case PE_PanelItemViewItem:
        if (const StyleObject* list = listStyleFor(widget); drawsItself(list)) {
            if (option->state & State_Selected) {
                if (const auto* selection = list->part(QStringLiteral("selection")))
                    paintStyle(*painter, *selection, option->rect);
            }
            return;
        }
        break;
    case PE_PanelScrollAreaCorner:
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) {
            if (const auto* bar = area->verticalScrollBar(); bar && drawsItself(styleFor(bar))) {
                if (const auto* background = styleFor(bar)->part(QStringLiteral("background")))
                    paintStyle(*painter, *background, option->rect);
                return;
            }
        }
        break;
    case PE_Frame:
    case PE_FrameDefaultButton:
    case PE_PanelButtonCommand:
        if (roleOf(widget) == Role::Button && drawsItself(styleFor(widget)))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ThemeStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    switch (element) {
    case CE_PushButton:
        if (auto* instance = instanceOf(widget)) {
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            PaintContent content;
            content.text = button ? button->text : QString();
            content.font = widget->font();
            paintStyle(*painter, instance->root(), option->rect, content);
            return;
        }
        break;
    case CE_ComboBoxLabel:
        if (instanceOf(widget)) {
            const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
            if (const auto* item = itemStyle(); combo && item) {
                PaintContent content;
                content.text = combo->currentText;
                content.font = widget->font();
                paintStyle(*painter, *item, subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget),
                           content);
            }
            return;
        }
        break;
    case CE_ItemViewItem:
        if (isComboView(widget) && drawsItself(listStyleFor(widget))) {
            const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            const auto* look = itemStyle();
            if (item && look) {
                proxy()->drawPrimitive(PE_PanelItemViewItem, option, painter, widget);
                PaintContent content;
                content.text = item->text;
                content.font = item->font;
                paintStyle(*painter, *look, item->rect, content);
            }
            return;
        }
        break;
    case CE_ShapedFrame: {
        const Role role = roleOf(widget);
        if (role == Role::ListBox || role == Role::ComboPopup) {
            const StyleObject* style = styleFor(widget);
            if (drawsItself(style)) {
                if (const auto* background = style->part(QStringLiteral("background"))) {
                    // The frame only: the children (scroll bars, content) are widgets of their own.
                    StyleObject frame = *background;
                    frame.children.clear();
                    paintStyle(*painter, frame, option->rect);
                }
                paintScrollCorner(*painter, qobject_cast<const QAbstractScrollArea*>(widget));
                return;
            }
        }
        break;
    }
    case CE_FocusFrame:
        if (const auto* focusFrame = qobject_cast<const QFocusFrame*>(widget)) {
            const QWidget* target = focusFrame->widget();
            if (StyleInstance* instance = instanceOf(target)) {
                if (const StyleObject* glowing = outerGlowOf(instance->root());
                    glowing && instance->glowOn(*glowing)) {
                    const int margin = glowExtent(*glowing->glow);
                    const QRectF shape = QRectF(option->rect).adjusted(margin, margin, -margin, -margin);
                    const qreal radius = glowing->kind == ObjectKind::RoundRect ? -1 : glowing->radius;
                    paintGlow(*painter, shape, radius, *glowing->glow);
                }
                return;
            }
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ThemeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    StyleInstance* instance = instanceOf(widget);
    if (instance) {
        switch (control) {
        case CC_ComboBox: {
            PaintContent content;
            content.skip = [](const StyleObject& object) {
                return object.styleName.compare(QLatin1String("content"), Qt::CaseInsensitive) == 0;
            };
            paintStyle(*painter, instance->root(), option->rect, content);
            return;
        }
        case CC_ScrollBar:
            if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                paintScrollBar(*slider, *painter, widget, *instance);
                return;
            }
            break;
        case CC_Slider:
            if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                paintSlider(*slider, *painter, widget, *instance);
                return;
            }
            break;
        default:
            break;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect ThemeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
    if (drawsItself(styleFor(widget))) {
        switch (control) {
        case CC_ScrollBar:
            if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
                return scrollBarRect(*slider, subControl, widget);
            break;
        case CC_Slider:
            if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
                return sliderRect(*slider, subControl, widget);
            break;
        case CC_ComboBox:
            if (subControl != SC_ComboBoxListBoxPopup)
                return comboRect(*option, subControl, widget);
            break;
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QStyle::SubControl ThemeStyle::hitTestComplexControl(ComplexControl control,
                                                     const QStyleOptionComplex* option, const QPoint& pos,
                                                     const QWidget* widget) const {
    if (drawsItself(styleFor(widget)) && (control == CC_ScrollBar || control == CC_Slider)) {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!slider)
            return SC_None;
        const SubControl order[] = {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine,
                                    SC_ScrollBarSubPage, SC_ScrollBarAddPage};
        if (control == CC_Slider) {
            if (sliderRect(*slider, SC_SliderHandle, widget).contains(pos))
                return SC_SliderHandle;
            return sliderRect(*slider, SC_SliderGroove, widget).contains(pos) ? SC_SliderGroove : SC_None;
        }
        for (const auto sub : order) {
            if (scrollBarRect(*slider, sub, widget).contains(pos))
                return sub;
        }
        return SC_None;
    }
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

int ThemeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_FocusFrameHMargin:
    case PM_FocusFrameVMargin:
        if (const auto* frame = qobject_cast<const QFocusFrame*>(widget)) {
            if (StyleInstance* instance = instanceOf(frame->widget())) {
                if (const StyleObject* glowing = outerGlowOf(instance->root()))
                    return glowExtent(*glowing->glow);
            }
        } else if (!widget) {
            // Qt asks some of these without naming the frame: the theme's glows all reach as far as
            // the push button's.
            const StyleObject* button = fLibrary.find(fTheme.get(), {}, ControlKind::PushButton);
            if (button && button->kind != ObjectKind::Native) {
                if (const StyleObject* glowing = outerGlowOf(*button))
                    return glowExtent(*glowing->glow);
            }
        }
        break;
    case PM_ScrollBarExtent:
        if (qobject_cast<const QScrollBar*>(widget) && drawsItself(styleFor(widget)))
            return scrollBarExtent(widget);
        break;
    case PM_ScrollBarSliderMin:
        if (qobject_cast<const QScrollBar*>(widget) && drawsItself(styleFor(widget)))
            return scrollBarExtent(widget);
        break;
    case PM_SliderLength:
    case PM_SliderThickness:
    case PM_SliderControlThickness:
        if (roleOf(widget) == Role::Slider && drawsItself(styleFor(widget))) {
            const auto* thumb = styleFor(widget)->part(QStringLiteral("thumb"));
            if (thumb)
                return int(
                    std::lround((metric == PM_SliderLength ? thumb->size.width() : thumb->size.height()) *
                                layoutScale(widget)));
        }
        break;
    case PM_DefaultFrameWidth: {
        const Role role = roleOf(widget);
        if (role == Role::ListBox || role == Role::ComboPopup) {
            const StyleObject* style = styleFor(widget);
            if (drawsItself(style)) {
                const auto* background = style->part(QStringLiteral("background"));
                return background ? int(background->margins.left) : 0;
            }
        }
        break;
    }
    case PM_ScrollView_ScrollBarSpacing:
    case PM_ScrollView_ScrollBarOverlap:
        if (drawsItself(styleFor(widget)))
            return 0;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ThemeStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_ComboBox_Popup:
        // A plain drop-down list under the box, not a menu over it.
        if (roleOf(widget) == Role::ComboBox && drawsItself(styleFor(widget)))
            return 0;
        break;
    case SH_ComboBox_PopupFrameStyle:
        if (roleOf(widget) == Role::ComboBox && drawsItself(styleFor(widget)))
            return QFrame::StyledPanel | QFrame::Plain;
        break;
    case SH_ComboBox_ListMouseTracking:
        if (roleOf(widget) == Role::ComboBox && drawsItself(styleFor(widget)))
            return 1;
        break;
    case SH_ScrollBar_Transient:
    case SH_ScrollView_FrameOnlyAroundContents:
        if (drawsItself(styleFor(widget)))
            return 0;
        break;
    case SH_FocusFrame_AboveWidget:
        // A glow frame lies over its window, so that the control's parents do not cut it off
        // (a link button's panel is no higher than the button); it paints only the ring.
        if (qobject_cast<const QFocusFrame*>(widget))
            return 1;
        break;
    case SH_FocusFrame_Mask:
        // The glow shows around the control, not over it.
        if (const auto* frame = qobject_cast<const QFocusFrame*>(widget);
            frame && instanceOf(frame->widget())) {
            if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData)) {
                const int margin = pixelMetric(PM_FocusFrameHMargin, option, widget);
                mask->region = QRegion(frame->rect()) -
                               QRegion(frame->rect().adjusted(margin, margin, -margin, -margin));
            }
            return 1;
        }
        break;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize ThemeStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    if (type == CT_ItemViewItem && isComboView(widget)) {
        if (const auto* look = itemStyle()) {
            const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            if (const auto* text = look->part(QStringLiteral("text")); item && text) {
                const QFontMetrics metrics(item->font);
                const QSize textSize = metrics.size(Qt::TextSingleLine, item->text);
                return QSize(int(textSize.width() + text->padding.left + text->padding.right),
                             int(metrics.height() + text->padding.top + text->padding.bottom + 2));
            }
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

} // namespace styles
