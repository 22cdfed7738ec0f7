#pragma once
// What a window calls to take its look. A window gets a theme (its own style book, or none) and a
// background: its own fill when it has one, else its theme's background style. Every control in the
// window, also those made later and the popups they open, then takes its look from the styles the
// lookup finds for it; controls of other windows (the dialogs) keep the toolkit's standard look,
// also when a themed window opens them.

#include "styles/StyleBook.h"
#include "styles/StyleLibrary.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace styles {

class ThemeStyle;

struct WindowLook {
    // The window's theme; null: none (the standard style, and any style its controls name).
    std::shared_ptr<const StyleBook> theme;
    // The window's own fill. When set (and not none), it fills the window and the background style
    // is not drawn.
    std::optional<Fill> fill;
    QString backgroundStyle = QStringLiteral("backgroundstyle");
};

// Gives `window` its look; returns the Qt style its controls now use. Call it again to change the
// look. The library is the process's unless a test brings its own; it must outlive the window.
ThemeStyle* applyWindowLook(QWidget* window, const WindowLook& look,
                            const StyleLibrary& library = StyleLibrary::process());
// The themed style `widget` takes from its window (null: the window has none).
ThemeStyle* themeStyleFor(const QWidget* widget);

// A control's style name (empty for most controls: they use their kind's default style). Setting
// it on a control that already has its look gives it the named style at once.
void setStyleName(QWidget* control, const QString& name);
QString styleName(const QWidget* control);

// How much larger than its style's sizes a control is laid out (1 unless set): a control whose
// style gives its parts fixed sizes (the slider's groove and thumb) draws them that much larger.
void setLayoutScale(QWidget* control, double scale);
double layoutScale(const QWidget* control);

} // namespace styles
