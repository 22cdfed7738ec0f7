#pragma once
// A family as it will be written: its variants with their names and the source files per format.

#include <QList>
#include <QString>

struct PlannedVariant {
    QString styleKey;
    QString registryName;
    QString stem;
    QString trueTypeSource; // empty when the variant has no .ttf
    QString openTypeSource; // empty when the variant has no .otf
    int weight = 80;
    bool italic = false;
};

struct PlannedFamily {
    QString name;
    QList<PlannedVariant> variants;
};
