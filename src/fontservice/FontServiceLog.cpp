#include "fontservice/FontServiceLog.h"

// Debug output (every registry change) only when asked for with QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcFonts, "lettrino.fonts", QtInfoMsg)
