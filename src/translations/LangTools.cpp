#include "translations/LangTools.h"

QString languageCodeFor(const QLocale& locale) {
    return locale.language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
}

QString detectLanguage() {
    return languageCodeFor(QLocale::system());
}
