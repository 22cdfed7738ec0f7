#pragma once
// LayButtons: the strip along a window's bottom edge that holds the button row. It keeps the
// row's rounded rectangle centred whenever either of them changes size.

#include <QPointer>
#include <QWidget>

class ButtonRowStrip : public QWidget {
    Q_OBJECT
public:
    explicit ButtonRowStrip(QWidget* parent);

    // The child kept centred (RecButtons).
    void setCentred(QWidget* child);

Q_SIGNALS:
    // After each change of size, once the centred child has its new place.
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> fCentred;
};

// Moves `child` to the centre of its parent, halves truncated toward zero.
void centreInParent(QWidget* child);
