#include "coverflow/CoverFlowFocus.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

CoverFlowFocus::CoverFlowFocus(QWidget* viewport) : QWidget(viewport), fLook(styles::coverFlowFocusLook()) {
    setObjectName(QStringLiteral("CoverFlowFocus"));
    // Presses and the wheel go to the scene below; the window gives the focus here itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Styles draw the focus frame from the highlight colour.
    QPalette light = palette();
    light.setColor(QPalette::Highlight, fLook.frame);
    setPalette(light);
}

CoverFlowFocus::~CoverFlowFocus() = default;

void CoverFlowFocus::setMarkedRect(const QRect& rect) {
    if (rect == fMarked)
        return;
    const QRect before = frameRect();
    fMarked = rect;
    if (hasFocus())
        update(before.united(frameRect()));
}

QRect CoverFlowFocus::frameRect() const {
    if (fMarked.isEmpty())
        return {};
    return fMarked.adjusted(-fLook.margin, -fLook.margin, fLook.margin, fLook.margin);
}

void CoverFlowFocus::setFamilies(QAbstractItemModel* families) {
    fFamilies = families;
}

void CoverFlowFocus::setCurrentRow(int row) {
    if (row == fCurrentRow)
        return;
    fCurrentRow = row;
    if (hasFocus())
        tellCurrent();
}

void CoverFlowFocus::tellCurrent() {
    if (!QAccessible::isActive() || fCurrentRow < 0 || !fFamilies || fCurrentRow >= fFamilies->rowCount())
        return;
    // As item views tell their current item: the list's child of that row.
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(fCurrentRow);
    QAccessible::updateAccessibility(&selection);
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(fCurrentRow);
    QAccessible::updateAccessibility(&focus);
}

void CoverFlowFocus::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    if (fKeyHandler)
        fKeyHandler(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

void CoverFlowFocus::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    if (!hasFocus() || fMarked.isEmpty())
        return;
    QStylePainter painter(this);
    // Styles may fill their focus frame; the picture itself is never painted over.
    painter.setClipRegion(QRegion(frameRect()).subtracted(QRegion(fMarked)));
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = fLook.behind;
    // Shown however the focus came here: the cover flow gets it from presses and at start, and
    // the user must see where the keys go then too (styles otherwise draw it after Tab only).
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    option.rect = frameRect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void CoverFlowFocus::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update(frameRect());
    // The list got the keys: the reader goes on to the family that is current. After the list's own
    // focus event, which Qt sends once this returns.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                tellCurrent();
        },
        Qt::QueuedConnection);
}

void CoverFlowFocus::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update(frameRect());
}
