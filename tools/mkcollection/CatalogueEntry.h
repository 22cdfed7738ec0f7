#pragma once
// One family of the catalogue as mkcollection writes it.

#include <QList>
#include <QString>

struct CatalogueVariant {
    QString styleKey;
    QString registryName;
    QString stem;
};

struct CatalogueFamily {
    QString name;
    QList<CatalogueVariant> variants;
};
