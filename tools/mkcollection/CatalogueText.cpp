#include "CatalogueText.h"

#include "fontfolder/SafeNames.h"

QByteArray catalogueText(const QList<CatalogueFamily>& families) {
    QString text;
    for (const CatalogueFamily& family : families) {
        text += family.name + QLatin1String("\r\n");
        for (const CatalogueVariant& v : family.variants) {
            text += u'\t' + catalogueField(v.styleKey) + u';' + catalogueField(v.registryName) + u';' +
                    catalogueField(v.stem) + QLatin1String("\r\n");
        }
        text += QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
