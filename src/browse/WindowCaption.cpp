#include "browse/WindowCaption.h"

QString browsingWindowCaption() {
    return QStringLiteral("Lettrino Starter Edition");
}
