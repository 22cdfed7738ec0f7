#pragma once
// The look each of the program's windows takes, with the style books it carries. A window calls
// this once it has made its controls; its books join the process's library then, so that styles
// one window names are found by the other's controls too. The dialogs carry no style book and call
// nothing: they keep the toolkit's standard look.

class QWidget;

namespace styles {

class ThemeStyle;

// The cover-flow window: its style book "StyleBook1" holds the theme; it draws the theme's
// background style.
ThemeStyle* applyCoverFlowWindowLook(QWidget* window);

// The list window: "StyleBook1" with the tile styles, "StyleBook2" with the list style and its
// scroll bars, "StyleBook3" with the theme; its own fill is black.
ThemeStyle* applyListWindowLook(QWidget* window);

} // namespace styles
