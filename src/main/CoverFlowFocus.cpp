#include "main/CoverFlowFocus.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
// The mark stands clear of the picture, so that none of its pixels is covered.
constexpr int kGap = 3;
constexpr int kThickness = 2;
} // namespace

CoverFlowFocus::CoverFlowFocus(QWidget* viewport) : QWidget(viewport) {
    setObjectName(QStringLiteral("CoverFlowFocus"));
    // Presses and the wheel go to the scene below; the window gives the focus here itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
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
    const int out = kGap + kThickness;
    return fMarked.adjusted(-out, -out, out, out);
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
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = Qt::black;
    // The style's focus frame, drawn kThickness times, one pixel further out each time, so that it
    // reads on the black scene as well as any frame the style draws.
    QRect ring = fMarked.adjusted(-kGap, -kGap, kGap, kGap);
    for (int i = 0; i < kThickness; ++i) {
        ring.adjust(-1, -1, 1, 1);
        option.rect = ring;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

void CoverFlowFocus::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update(frameRect());
}

void CoverFlowFocus::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update(frameRect());
}
