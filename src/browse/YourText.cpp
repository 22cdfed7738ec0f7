#include "browse/YourText.h"

void YourText::setText(const QString& text) {
    if (text == fText)
        return;
    fText = text;
    Q_EMIT textChanged(fText);
}
