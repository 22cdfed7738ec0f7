#include "listwindow/ListWindowLog.h"

Q_LOGGING_CATEGORY(lcList, "lettrino.list")
