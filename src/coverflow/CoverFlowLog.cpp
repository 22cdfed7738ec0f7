#include "coverflow/CoverFlowLog.h"

Q_LOGGING_CATEGORY(lcCoverFlow, "lettrino.coverflow")
