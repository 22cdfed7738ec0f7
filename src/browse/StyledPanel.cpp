#include "browse/StyledPanel.h"

#include "styles/StylePainter.h"

#include <QPainter>

StyledPanel::StyledPanel(styles::StyleObject look, QWidget* parent)
    : QWidget(parent), fLook(std::move(look)) {}

void StyledPanel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    styles::paintStyle(painter, fLook, rect());
}
