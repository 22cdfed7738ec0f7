#include "platform/fontservice/FontServiceLog.h"

Q_LOGGING_CATEGORY(lcFonts, "lettrino.fonts")
