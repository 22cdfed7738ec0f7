#pragma once
// The program's icon (a computer beside a software box), for every window: the 16 x 16 and
// 32 x 32 pictures, and the scalable drawing where Qt can read SVG.

#include <QIcon>

namespace styles {

QIcon programIcon();

} // namespace styles
