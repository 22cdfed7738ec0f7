#pragma once
// RecButtons: a rectangle with fully rounded ends (corner radius half the smaller side) filled with
// a vertical two-stop gradient, behind the row's buttons.

#include <QColor>
#include <QWidget>

class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPanel(QWidget* parent);

    // The gradient's colours at its top (offset 0) and bottom (offset 1).
    void setGradient(const QColor& top, const QColor& bottom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fTop = Qt::darkGray;
    QColor fBottom = Qt::black;
};
