#include "styles/WindowTheme.h"

#include "styles/StylePainter.h"
#include "styles/StylesLog.h"
#include "styles/ThemeStyle.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace styles {

namespace {

constexpr char kStyleNameProperty[] = "styleName";
constexpr char kLayoutScaleProperty[] = "layoutScale";

// Popups (a combo box's list, menus, tool tips) belong to the window of the control that opened
// them; any other window is a window of its own.
bool belongsToParent(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

// Hands every widget of a themed window its style, also widgets made after the window took its
// look: Qt's styles do not pass from a widget to its children.
class ThemePropagation : public QObject {
public:
    static ThemePropagation& instance() {
        static auto* propagation = [] {
            auto* created = new ThemePropagation(qApp);
            qApp->installEventFilter(created);
            return created;
        }();
        return *propagation;
    }

    ThemeStyle* set(QWidget* window, std::unique_ptr<ThemeStyle> style) {
        ThemeStyle* raw = style.release();
        raw->setParent(this);
        if (auto old = fWindows.value(window))
            old->deleteLater();
        else
            connect(window, &QObject::destroyed, this, [this, window] {
                if (auto style = fWindows.take(window))
                    style->deleteLater();
            });
        fWindows.insert(window, raw);
        adoptTree(window);
        return raw;
    }

    ThemeStyle* styleFor(const QWidget* widget) const {
        for (const QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto style = fWindows.value(w))
                return style;
            if (w->isWindow() && !belongsToParent(w))
                return nullptr;
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Polish || event->type() == QEvent::ParentChange) &&
            watched->isWidgetType())
            adopt(static_cast<QWidget*>(watched));
        return false;
    }

private:
    using QObject::QObject;

    void adopt(QWidget* widget) {
        ThemeStyle* style = styleFor(widget);
        if (style) {
            if (widget->style() != style)
                widget->setStyle(style);
        } else if (qobject_cast<ThemeStyle*>(widget->style()) && widget->testAttribute(Qt::WA_SetStyle)) {
            // Moved out of a themed window.
            widget->setStyle(nullptr);
        }
    }

    void adoptTree(QWidget* widget) {
        adopt(widget);
        for (QObject* child : widget->children()) {
            if (child->isWidgetType()) {
                auto* childWidget = static_cast<QWidget*>(child);
                if (!childWidget->isWindow() || belongsToParent(childWidget))
                    adoptTree(childWidget);
            }
        }
    }

    QHash<const QWidget*, QPointer<ThemeStyle>> fWindows;
};

} // namespace

ThemeStyle* applyWindowLook(QWidget* window, const WindowLook& look, const StyleLibrary& library) {
    auto style = std::make_unique<ThemeStyle>(look.theme, library);

    // Background: the window's own fill, or else its background style.
    std::optional<Fill> background;
    if (look.fill && !look.fill->isNone()) {
        background = look.fill;
    } else if (const StyleObject* entry = library.findNamed(look.theme.get(), look.backgroundStyle);
               entry && entry->kind != ObjectKind::Native && !entry->fill.isNone()) {
        background = entry->fill;
    }
    if (background) {
        QPalette palette = window->palette();
        palette.setBrush(QPalette::Window, brushFor(*background, QRectF(QPointF(), QSizeF(1, 1))));
        if (background->kind == Fill::Kind::Gradient) {
            QBrush brush = palette.window();
            QGradient gradient = *brush.gradient();
            gradient.setCoordinateMode(QGradient::ObjectMode);
            palette.setBrush(QPalette::Window, QBrush(gradient));
        }
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
    qCDebug(lcStyles) << window->objectName() << "takes the theme"
                      << (look.theme ? look.theme->name() : QStringLiteral("(none)"));
    return ThemePropagation::instance().set(window, std::move(style));
}

ThemeStyle* themeStyleFor(const QWidget* widget) {
    return ThemePropagation::instance().styleFor(widget);
}

void setStyleName(QWidget* control, const QString& name) {
    control->setProperty(kStyleNameProperty, name);
    if (auto* style = qobject_cast<ThemeStyle*>(control->style());
        style && control->testAttribute(Qt::WA_WState_Polished)) {
        style->unpolish(control);
        style->polish(control);
        control->update();
    }
}

QString styleName(const QWidget* control) {
    return control ? control->property(kStyleNameProperty).toString() : QString();
}

} // namespace styles

namespace styles {

void setLayoutScale(QWidget* control, double scale) {
    control->setProperty(kLayoutScaleProperty, scale > 0 ? scale : 1.0);
    control->updateGeometry();
    control->update();
}

double layoutScale(const QWidget* control) {
    bool ok = false;
    const double scale = control ? control->property(kLayoutScaleProperty).toDouble(&ok) : 0;
    return ok && scale > 0 ? scale : 1.0;
}

} // namespace styles
