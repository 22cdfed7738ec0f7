#include "styles/PopupFade.h"

#include "styles/StyleInstance.h"

#include <QLabel>
#include <QPixmap>

namespace styles {

PopupFade::PopupFade(QWidget* popup, StyleInstance* instance)
    : QObject(instance), fPopup(popup), fInstance(instance) {
    connect(instance, &StyleInstance::changed, this, &PopupFade::follow);
}

PopupFade::~PopupFade() {
    if (fStandIn)
        fStandIn->deleteLater();
}

void PopupFade::closing() {
    if (fStandIn)
        fStandIn->deleteLater();
    const QPixmap picture = fPopup->grab();
    auto* standIn = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    standIn->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    standIn->setAttribute(Qt::WA_ShowWithoutActivating, true);
    standIn->setAttribute(Qt::WA_DeleteOnClose, true);
    standIn->setObjectName(QStringLiteral("popupFadeStandIn"));
    standIn->setPixmap(picture);
    standIn->setGeometry(fPopup->geometry());
    standIn->setWindowOpacity(fPopup->windowOpacity());
    standIn->show();
    fStandIn = standIn;
}

void PopupFade::follow() {
    const qreal opacity = fInstance->root().opacity;
    if (fInstance->state(StateProperty::IsOpen)) {
        fPopup->setWindowOpacity(opacity);
        return;
    }
    if (!fStandIn)
        return;
    if (opacity <= 0 || !fInstance->isAnimating()) {
        fStandIn->close();
        fStandIn = nullptr;
        return;
    }
    fStandIn->setWindowOpacity(opacity);
}

} // namespace styles
