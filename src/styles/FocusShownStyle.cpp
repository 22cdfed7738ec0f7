#include "styles/FocusShownStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace styles {

namespace {

QStyle* currentBase() {
    const QString name = QApplication::style() ? QApplication::style()->name() : QStringLiteral("Fusion");
    QStyle* style = QStyleFactory::create(name);
    return style ? style : QStyleFactory::create(QStringLiteral("Fusion"));
}

// The option as after a focus change by the keyboard, when the control has the focus. Held by a
// shared pointer, which deletes it as the type it was made as (QStyleOption has no virtual
// destructor).
using HeldOption = std::shared_ptr<QStyleOption>;

template <class Option> HeldOption focusShown(const QStyleOption* option) {
    auto copy = std::make_shared<Option>(*static_cast<const Option*>(option));
    copy->state |= QStyle::State_KeyboardFocusChange;
    return copy;
}

HeldOption withFocusShown(const QStyleOption* option) {
    if (!option || !(option->state & QStyle::State_HasFocus) ||
        (option->state & QStyle::State_KeyboardFocusChange))
        return nullptr;
    // The option's own type is kept, so that the base style finds all it reads in it.
    if (qstyleoption_cast<const QStyleOptionButton*>(option))
        return focusShown<QStyleOptionButton>(option);
    if (qstyleoption_cast<const QStyleOptionFocusRect*>(option))
        return focusShown<QStyleOptionFocusRect>(option);
    if (qstyleoption_cast<const QStyleOptionViewItem*>(option))
        return focusShown<QStyleOptionViewItem>(option);
    if (qstyleoption_cast<const QStyleOptionComboBox*>(option))
        return focusShown<QStyleOptionComboBox>(option);
    if (qstyleoption_cast<const QStyleOptionSlider*>(option))
        return focusShown<QStyleOptionSlider>(option);
    if (qstyleoption_cast<const QStyleOptionFrame*>(option))
        return focusShown<QStyleOptionFrame>(option);
    return nullptr;
}

} // namespace

FocusShownStyle::FocusShownStyle(QStyle* base) : QProxyStyle(base ? base : currentBase()) {}

void FocusShownStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto shown = withFocusShown(option);
    QProxyStyle::drawPrimitive(element, shown ? shown.get() : option, painter, widget);
}

void FocusShownStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto shown = withFocusShown(option);
    QProxyStyle::drawControl(element, shown ? shown.get() : option, painter, widget);
    // A dialog's default button carries the same outline as a focused one, so the outline alone
    // cannot tell where the focus is: a ring inside the focused button does, in a dark shade of the
    // highlight (about 6:1 on the light face).
    if (element == CE_PushButton && option && (option->state & State_HasFocus)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(option->palette.color(QPalette::Highlight).darker(150), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect).adjusted(4, 4, -4, -4));
        painter->restore();
    }
}

void FocusShownStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    const auto shown = withFocusShown(option);
    QProxyStyle::drawComplexControl(
        control, shown ? static_cast<const QStyleOptionComplex*>(shown.get()) : option, painter, widget);
}

void showKeyboardFocusAlways() {
    if (qobject_cast<FocusShownStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FocusShownStyle);
}

} // namespace styles
