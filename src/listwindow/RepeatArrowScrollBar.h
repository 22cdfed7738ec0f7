#pragma once
// The list's vertical scroll bar. Its two arrows do not repeat on their own as Qt's do: a press on
// an arrow (with any mouse button) only reports itself, the window repeats the arrow's click while
// it is held, and releasing the left button over the arrow clicks it once. A click scrolls one
// step, which the list sets to a fifth of what it shows. Everything else (the thumb, the track,
// the wheel if nobody takes it first) is Qt's.

#include <QScrollBar>

#include <optional>

class RepeatArrowScrollBar : public QScrollBar {
    Q_OBJECT
public:
    // The top arrow scrolls up, the bottom arrow down (left and right in a horizontal bar).
    enum class Arrow { Up, Down };

    explicit RepeatArrowScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setArrowStep(int step);
    int arrowStep() const { return fStep; }
    // The arrow's click: one step towards its end, stopping at the end.
    void clickArrow(Arrow arrow);

    // Where the arrow is, in the bar's coordinates; empty when the style draws none.
    QRect arrowRect(Arrow arrow) const;
    std::optional<Arrow> arrowAt(QPoint position) const;
    // The arrow being held, if any.
    std::optional<Arrow> heldArrow() const { return fHeld; }

Q_SIGNALS:
    void arrowPressed(Arrow arrow, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    void arrowReleased(Arrow arrow, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                       QPointF position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int fStep = 1;
    std::optional<Arrow> fHeld;
    Qt::MouseButton fHeldButton = Qt::NoButton;
};
