#include "styles/AppIcon.h"

static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace styles {

QIcon programIcon() {
    // The resource lives in a static library: register it before the first use.
    static const bool registered = (initIconResources(), true);
    Q_UNUSED(registered);
    // Only the drawn pictures: with Qt's SVG plugin, the scalable drawing would enter Qt's pixmap
    // icon engine as a second, smoothed 32 x 32 picture that takes the drawn one's place. The
    // desktop's menus take the scalable icon from the installed icon theme instead.
    QIcon icon;
    icon.addFile(QStringLiteral(":/lettrino/icons/lettrino-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/lettrino/icons/lettrino-32.png"), QSize(32, 32));
    return icon;
}

} // namespace styles
