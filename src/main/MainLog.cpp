#include "main/MainLog.h"

Q_LOGGING_CATEGORY(lcMain, "lettrino.main")
