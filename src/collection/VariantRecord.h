#pragma once
// One variant line of a family in the catalogue, "style key;registry name;file name", cut into its
// fields.

#include <QString>

struct VariantRecord {
    QString styleKey;     // e.g. "Bold"; empty for the first form of the registry value name
    QString registryName; // the registry value's name without " (TrueType)"
    QString fileName;     // the font file's name in the collection, without its extension
};

// Cuts a variant line at its semicolons (double-quoted fields as splitString has them). A line with
// fewer than three fields reads the missing ones as empty, which the empty-name rules then skip.
VariantRecord parseVariantRecord(const QString& line);
