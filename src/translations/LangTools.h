#pragma once
// The translation catalogue (TTranslations with its sections, blocks and language entries) and the
// choice of the user's language.

#include "translations/Translations.h"

#include <QLocale>

// "de" when the locale's language is German (any country), "en" for every other language.
QString languageCodeFor(const QLocale& locale);
// The language code for the user's locale as QLocale::system() reports it (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG).
QString detectLanguage();
