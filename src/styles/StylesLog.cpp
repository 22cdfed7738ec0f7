#include "styles/StylesLog.h"

Q_LOGGING_CATEGORY(lcStyles, "lettrino.styles")
