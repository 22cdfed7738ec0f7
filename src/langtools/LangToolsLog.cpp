#include "langtools/LangToolsLog.h"

Q_LOGGING_CATEGORY(lcLang, "lettrino.lang", QtInfoMsg)
