#include "translations/TranslatedFiles.h"

#include "collection/globals.h"
#include "translations/GlobalTranslations.h"
#include "translations/TranslationsLog.h"

bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString translatedSysFile(const QString& baseDir, const QString& name) {
    const TTranslations& translations = getTranslations();
    const QString translated = translations.Translate(QString(), translations.Language(), name);
    // The translation file comes with the collection: a name in it must not reach outside sys/.
    if (!isPlainFileName(translated)) {
        qCWarning(lcTranslations) << "the translated name of" << name
                                  << "is not a plain file name:" << translated;
        return QString();
    }
    return findCollectionFile(baseDir + QStringLiteral("sys/") + translated);
}
