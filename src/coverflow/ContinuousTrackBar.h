#pragma once
// A horizontal track bar whose value is continuous: dragging the thumb moves it through every value
// between two whole numbers, and it stays wherever the user leaves it. Behind it is an ordinary
// QSlider on a fine fixed-point scale, so that the style draws it like any slider.
//
// Its own keys: Left and Up subtract 1, Right and Down add 1, Home and End go to the ends; Page Up
// and Page Down do nothing. A press on the groove puts the thumb there and drags it on. The wheel
// is left to the controls below it.

#include <QSlider>

#include <functional>

class ContinuousTrackBar : public QSlider {
    Q_OBJECT
public:
    // Fixed-point steps per whole number.
    static constexpr int kScale = 1000;

    explicit ContinuousTrackBar(QWidget* parent = nullptr);
    ~ContinuousTrackBar() override;

    double floatValue() const;
    // Clamped to the range and kept to the scale; floatValueChanged only when the value changes.
    void setFloatValue(double value);
    double floatMinimum() const;
    double floatMaximum() const;
    // The range 0..maximum; a value outside it is pulled in.
    void setFloatMaximum(double maximum);

    // What a value means in words, for screen readers ("Delta, 4 of 12"); unset: none.
    void setValueText(std::function<QString(double value)> describe) {
        fValueText = std::move(describe);
        tellValueText();
    }
    QString valueText() const { return fValueText ? fValueText(floatValue()) : QString(); }

Q_SIGNALS:
    // The value changed, by the program, by a key, or while the thumb is dragged.
    void floatValueChanged(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static int toSteps(double value);
    // Tells screen readers of a new value text.
    void tellValueText();

    std::function<QString(double)> fValueText;
    QString fToldValueText;
};
