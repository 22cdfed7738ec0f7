#pragma once
// The toolkit's standard style: the plain light look of Qt's own style, which the dialogs keep.
// Its entries stand for "draw this control kind as the toolkit does".

#include "styles/StyleBook.h"

#include <memory>

namespace styles {

std::shared_ptr<const StyleBook> standardStyle();

} // namespace styles
