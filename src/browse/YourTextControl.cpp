#include "browse/YourTextControl.h"

#include "browse/FamilyListModel.h"
#include "browse/FindBar.h"

#include <QLineEdit>
#include <QShortcut>

#include <algorithm>

YourTextControl::YourTextControl(QWidget* window, QWidget* barParent, FamilyListModel* families, Window hooks)
    : QObject(window), fFamilies(families), fBar(new FindBar(barParent, FindBar::Purpose::YourText)),
      fWindow(std::move(hooks)) {
    fBar->hide();
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &YourTextControl::open);
    // Every change of the text, typed or pasted, shows at once.
    connect(fBar->field(), &QLineEdit::textChanged, this, &YourTextControl::show);
    connect(fBar, &FindBar::closeRequested, this, &YourTextControl::close);
}

bool YourTextControl::isOpen() const {
    return fBar->isVisible();
}

void YourTextControl::open() {
    fBar->open();
}

void YourTextControl::close() {
    fBar->hide();
    fBar->field()->clear(); // the previews come back
    if (fWindow.closed)
        fWindow.closed();
}

void YourTextControl::place(const QRect& area) {
    const QSize hint = fBar->sizeHint();
    const int width = std::min(area.width() - 20, std::max(hint.width(), area.width() / 2));
    fBar->setGeometry(area.left() + (area.width() - width) / 2, area.bottom() - hint.height(), width,
                      hint.height());
}

void YourTextControl::show(const QString& text) {
    if (!fFamilies)
        return;
    fFamilies->setShownText(text, fWindow.format ? fWindow.format() : InstallFormat::TrueType,
                            fWindow.pictureSize ? fWindow.pictureSize() : QSize());
}
