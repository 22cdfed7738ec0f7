#include "browse/BrowseLog.h"

Q_LOGGING_CATEGORY(lcBrowse, "lettrino.browse")
