#pragma once
// The program's icon (a computer beside a software box), for every window: the 16 x 16 and
// 32 x 32 pictures in 16 colours.

#include <QIcon>

namespace styles {

QIcon programIcon();

} // namespace styles
