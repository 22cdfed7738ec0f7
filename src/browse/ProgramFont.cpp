#include "browse/ProgramFont.h"

#include <QApplication>

QFont programFont() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void applyProgramFont() {
    QApplication::setFont(programFont());
}
