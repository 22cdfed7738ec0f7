#pragma once
// A panel that shows a look of the styles' and nothing else, such as RecButtons, the rounded
// rectangle behind the row's buttons. Its children are drawn over it.

#include "styles/StyleObject.h"

#include <QWidget>

class StyledPanel : public QWidget {
    Q_OBJECT
public:
    StyledPanel(styles::StyleObject look, QWidget* parent);

    const styles::StyleObject& look() const { return fLook; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    styles::StyleObject fLook;
};
