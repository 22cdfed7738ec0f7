#pragma once
// The list window's own style books: the tile styles ("ItemStyle", "customcheck2") and the list
// style ("ListBox1Style1" with its scroll-bar styles). They are not in the window's theme; the
// lookup finds them among the loaded books.

#include "styles/StyleBook.h"

#include <memory>

namespace styles {

// The tile and installed-mark styles, as the book named `bookName`.
std::shared_ptr<StyleBook> listTileStyles(const QString& bookName);
// The list style and its scroll-bar styles, as the book named `bookName`.
std::shared_ptr<StyleBook> listBoxStyles(const QString& bookName);

StyleObject itemStyle();
StyleObject customCheck2Style();
StyleObject listBox1Style1();
StyleObject listBox1ScrollBarStyle(const QString& name);
StyleObject listBox1SmallScrollBarStyle(const QString& name);

} // namespace styles
