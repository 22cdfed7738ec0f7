#pragma once
// Whether the desktop wants the program's motion (slides, fades, animated scrolling) or asks for
// it to be reduced: then every such movement ends at once, where it would have ended.

namespace desktop {

enum class Motion { Full, Reduced };

} // namespace desktop
