#include "support/MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>

MessageBoxCatcher::MessageBoxCatcher() {
    qApp->installEventFilter(this);
}

MessageBoxCatcher::~MessageBoxCatcher() {
    qApp->removeEventFilter(this);
}

bool MessageBoxCatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show)
        return false;
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box)
        return false;
    Box seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons())
        seen.buttons.append(button->text());
    seen.owner = box->parentWidget();
    seen.modal = box->isModal() || box->windowModality() != Qt::NonModal;
    seen.format = box->textFormat();
    seen.detailedText = box->detailedText();
    fBoxes.append(seen);
    // Queued, so that it runs inside the box's own loop once exec() has started it.
    QPointer<QMessageBox> guard(box);
    QTimer::singleShot(0, box, [guard, answer = fAnswer] {
        if (!guard)
            return;
        const QList<QAbstractButton*> buttons = guard->buttons();
        QAbstractButton* press = guard->escapeButton();
        for (QAbstractButton* button : buttons) {
            if (!answer.isEmpty() && button->text() == answer)
                press = button;
        }
        if (!press && !buttons.isEmpty())
            press = buttons.front();
        if (press)
            press->click();
        else
            guard->done(0);
    });
    return false;
}
