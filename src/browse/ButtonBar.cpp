#include "browse/ButtonBar.h"

#include "browse/About.h"
#include "browse/BrowseLog.h"
#include "browse/ButtonRowStrip.h"
#include "browse/FindControl.h"
#include "browse/PixelRounding.h"

#include <QAbstractButton>
#include <QEvent>

TButtonBar::TButtonBar(QWidget* Form) : QObject(Form), FForm(Form) {
    setObjectName(QStringLiteral("ButtonBar"));
    if (auto* about = qobject_cast<QAbstractButton*>(control("BtnAbout"))) {
        disconnect(about, &QAbstractButton::clicked, nullptr, nullptr);
        connect(about, &QAbstractButton::clicked, this, [this, about] { aboutClick(about); });
    }
    if (auto* lay = qobject_cast<QWidget*>(control("LayButtons"))) {
        // The strip centres the rounded rectangle in its own resize handler, which runs after any
        // event filter; the choice is placed by the rectangle's new place, so after the strip.
        if (auto* strip = qobject_cast<ButtonRowStrip*>(lay)) {
            connect(strip, &ButtonRowStrip::resized, this, [this, strip] { layoutResize(strip); });
        } else {
            lay->installEventFilter(this);
            fWatched = lay;
        }
    }
    layoutResize(Form);
}

QObject* TButtonBar::control(const char* name) {
    QObject* found = findControl(FForm, QLatin1String(name));
    if (!found) {
        const QString key = QLatin1String(name);
        if (!fReported.contains(key)) {
            fReported.insert(key);
            qCWarning(lcBrowse) << "button bar:" << FForm.data() << "has no" << key << "; skipped";
        }
    }
    return found;
}

void TButtonBar::aboutClick(QObject* Sender) {
    Q_UNUSED(Sender);
    if (!FrmAbout) {
        qCWarning(lcBrowse) << "button bar: no About dialog to show";
        return;
    }
    FrmAbout->ShowModalWindow(FForm);
}

void TButtonBar::layoutResize(QObject* Sender) {
    Q_UNUSED(Sender);
    auto* choice = qobject_cast<QWidget*>(control("ComInstallFormat"));
    if (!choice || choice->isHidden())
        return;
    auto* rec = qobject_cast<QWidget*>(control("RecButtons"));
    auto* about = qobject_cast<QWidget*>(control("BtnAbout"));
    auto* lay = qobject_cast<QWidget*>(control("LayButtons"));
    if (!rec || !about || !lay)
        return;
    const int right = rec->x() + rec->width();
    const double x = right + (lay->width() - right - choice->width()) / 2.0;
    choice->move(toPixels(x), rec->y() + about->y());
}

void TButtonBar::updateInstallBtn(bool checked) {
    QObject* install = control("BtnInstall");
    QObject* caption = control(checked ? "TxtUninstallFont" : "TxtInstallFont");
    if (install && caption)
        setControlText(install, controlText(caption));
}

bool TButtonBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fWatched && event->type() == QEvent::Resize)
        layoutResize(watched);
    return QObject::eventFilter(watched, event);
}
