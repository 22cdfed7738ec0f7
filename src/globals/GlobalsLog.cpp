#include "globals/GlobalsLog.h"

Q_LOGGING_CATEGORY(lcGlobals, "lettrino.globals", QtInfoMsg)
