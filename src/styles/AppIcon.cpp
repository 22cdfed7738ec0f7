#include "styles/AppIcon.h"

#include <QImageReader>

static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace styles {

QIcon programIcon() {
    // The resource lives in a static library: register it before the first use.
    static const bool registered = (initIconResources(), true);
    Q_UNUSED(registered);
    QIcon icon;
    icon.addFile(QStringLiteral(":/lettrino/icons/lettrino-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/lettrino/icons/lettrino-32.png"), QSize(32, 32));
    if (QImageReader::supportedImageFormats().contains("svg"))
        icon.addFile(QStringLiteral(":/lettrino/icons/lettrino.svg"));
    return icon;
}

} // namespace styles
