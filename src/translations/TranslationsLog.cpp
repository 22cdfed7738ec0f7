#include "translations/TranslationsLog.h"

Q_LOGGING_CATEGORY(lcTranslations, "lettrino.translations", QtInfoMsg)
