#pragma once
// The standard look with the keyboard focus always shown. Qt's own styles draw a focused control's
// mark only once the user has moved the focus with the keyboard, so a dialog that opens with its
// button focused shows no focus at all, and a keyboard user cannot see where Return goes. This
// proxy of the standard style draws the mark whenever a control has the focus.

#include <QProxyStyle>

namespace styles {

class FocusShownStyle : public QProxyStyle {
    Q_OBJECT
public:
    // `base`: the style to show (owned); null: the application's current one, by its name.
    explicit FocusShownStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

// Makes the application's style a FocusShownStyle over the one it has. Windows with a theme of their
// own keep their look (their glows always show). Needs the QApplication.
void showKeyboardFocusAlways();

} // namespace styles
