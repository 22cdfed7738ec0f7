#pragma once
// A family as it will be written: its variants with their names and the source files per format.

#include "fontfolder/CharacterSet.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PlannedVariant {
    QString styleKey;
    QString registryName;
    QString stem;
    QString trueTypeSource; // empty when the variant has no .ttf
    QString openTypeSource; // empty when the variant has no .otf
    int weight = 80;
    bool italic = false;
    CharacterSet characters;
};

struct PlannedFamily {
    QString name;
    QList<PlannedVariant> variants;

    // Every source file of the family, for reports.
    QStringList sources() const {
        QStringList files;
        for (const PlannedVariant& v : variants) {
            if (!v.trueTypeSource.isEmpty())
                files += v.trueTypeSource;
            if (!v.openTypeSource.isEmpty())
                files += v.openTypeSource;
        }
        return files;
    }
};

// The variant a family's preview is drawn from: the regular upright one where there is one, else
// the nearest to it (upright before italic).
const PlannedVariant& previewVariant(const PlannedFamily& family);
// The file a variant's text is drawn from: its TrueType file, else its OpenType file.
inline QString previewSource(const PlannedVariant& variant) {
    return variant.trueTypeSource.isEmpty() ? variant.openTypeSource : variant.trueTypeSource;
}
