#include "coverflow/CoverKeys.h"

#include <Qt>

namespace {

constexpr int kPage = 3;

} // namespace

std::optional<int> coverKeyTarget(int key, int current, int count) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return current - 1;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return current + 1;
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return count - 1;
    case Qt::Key_PageUp:
        return current - kPage;
    case Qt::Key_PageDown:
        return current + kPage;
    default:
        return std::nullopt;
    }
}
