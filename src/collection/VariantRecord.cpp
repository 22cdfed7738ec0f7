#include "collection/VariantRecord.h"

#include "collection/globals.h"

VariantRecord parseVariantRecord(const QString& line) {
    const QStringList fields = splitString(line, u';');
    return {fields.value(0), fields.value(1), fields.value(2)};
}
