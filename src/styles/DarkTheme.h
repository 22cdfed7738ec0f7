#pragma once
// The dark theme both browsing windows carry: graphite greys with light text, amber scroll thumbs
// and an amber glow around the focused control. Only the entries that the program's controls use
// are here; a name the theme lacks falls back by the lookup rules.

#include "styles/StyleBook.h"

#include <memory>

namespace styles {

// A copy of the theme as a window's style book named `bookName`.
std::shared_ptr<StyleBook> darkTheme(const QString& bookName);

// The entries one by one, also for the list styles that reuse them.
StyleObject buttonStyle();
StyleObject comboBoxStyle();
StyleObject comboListBoxStyle();
StyleObject listBoxItemStyle();
enum class ArrowDirection { Up, Down, Left, Right };
StyleObject scrollBarButtonStyle(ArrowDirection direction);
StyleObject scrollBarTrackStyle(Qt::Orientation orientation);
StyleObject scrollBarThumbStyle(Qt::Orientation orientation);
// A scroll bar's background, arrow buttons and tracks added to `layout`.
StyleObject withScrollBarParts(StyleObject layout);
StyleObject scrollBarStyle();
StyleObject trackBarStyle();
StyleObject thumbBarStyle();
StyleObject backgroundStyle();
StyleObject panelStyle();
StyleObject labelStyle();

} // namespace styles
