#pragma once
// The Qt style of a window with a theme: every control Qt draws in that window (push buttons,
// combo boxes and their drop-down lists, sliders, scroll bars, item views, labels) is painted from
// the style the lookup finds for it, through its own StyleInstance, so the controls need no code
// of their own. State changes (pointer over, pressed, focused, open) reach the instance from the
// control's events; its animations repaint the control. A glow around a whole control is drawn
// outside the control by a QFocusFrame, as Qt's own styles draw focus rings beyond a widget.
//
// Controls whose lookup ends in the standard style are left to the base style (Fusion).

#include "styles/StyleLibrary.h"

#include <QHash>
#include <QPointer>
#include <QProxyStyle>

#include <memory>
#include <optional>

class QAbstractScrollArea;
class QFocusFrame;
class QStyleOptionSlider;

namespace styles {

class PopupFade;
class StyleInstance;

class ThemeStyle : public QProxyStyle {
    Q_OBJECT
public:
    // `theme` null: the window has no theme of its own, and only styles named by its controls that
    // the library finds change their look.
    ThemeStyle(std::shared_ptr<const StyleBook> theme, const StyleLibrary& library);
    ~ThemeStyle() override;

    const StyleBook* theme() const { return fTheme.get(); }
    const StyleLibrary& library() const { return fLibrary; }

    // The style `widget` takes by the lookup rules (null: none; a Native entry: the base style's).
    const StyleObject* styleFor(const QWidget* widget) const;
    // The widget's own instance of its style, once it is polished; null for controls that the
    // base style draws.
    StyleInstance* instanceOf(const QWidget* widget) const;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& pos, const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Role { None, Button, ComboBox, ComboPopup, ComboView, ScrollBar, Slider, ListBox, Label };
    Role roleOf(const QWidget* widget) const;
    std::optional<ControlKind> kindOf(const QWidget* widget) const;
    QString styleNameOf(const QWidget* widget) const;
    // The style of the control whose items `view` shows: its own for a list box, the drop-down
    // list's for a combo box's popup.
    const StyleObject* listStyleFor(const QWidget* view) const;
    const StyleObject* itemStyle() const;

    void adoptPalette(QWidget* widget, Role role, const StyleObject& style);
    void updateHover(QWidget* widget, const QPoint& pos, bool inside);
    void updateGlowFrame(QWidget* widget);
    void forget(const QWidget* widget);
    void paintScrollCorner(QPainter& painter, const QAbstractScrollArea* area) const;

    // Geometry and painting of the complex controls (ThemeSubControls.cpp).
    QRect scrollBarRect(const QStyleOptionSlider& option, SubControl subControl, const QWidget* widget) const;
    QRect sliderRect(const QStyleOptionSlider& option, SubControl subControl, const QWidget* widget) const;
    QRect comboRect(const QStyleOptionComplex& option, SubControl subControl, const QWidget* widget) const;
    void paintScrollBar(const QStyleOptionSlider& option, QPainter& painter, const QWidget* widget,
                        StyleInstance& instance) const;
    void paintSlider(const QStyleOptionSlider& option, QPainter& painter, const QWidget* widget,
                     StyleInstance& instance) const;
    int scrollBarExtent(const QWidget* widget) const;
    int scrollBarButtonDepth(const QWidget* widget, Qt::Orientation orientation) const;

    std::shared_ptr<const StyleBook> fTheme;
    const StyleLibrary& fLibrary;
    QHash<const QWidget*, StyleInstance*> fInstances;
    QHash<const QWidget*, QPointer<QFocusFrame>> fGlowFrames;
    QHash<const QWidget*, QPointer<PopupFade>> fFades;
};

// The option Qt's own slider widgets would give the style, for a slider or a scroll bar.
QStyleOptionSlider sliderOption(const QWidget* widget);

} // namespace styles
