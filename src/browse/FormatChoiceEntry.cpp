#include "browse/FormatChoiceEntry.h"

#include <QComboBox>

FormatChoiceEntry::FormatChoiceEntry(QComboBox* choice, const QString& name, const QString& text)
    : QObject(choice), fChoice(choice) {
    setObjectName(name);
    fIndex = choice->count();
    choice->addItem(text, name);
}

QString FormatChoiceEntry::Text() const {
    return fChoice ? fChoice->itemText(fIndex) : QString();
}

void FormatChoiceEntry::setText(const QString& text) {
    if (fChoice)
        fChoice->setItemText(fIndex, text);
}
