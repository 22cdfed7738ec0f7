#include "MkCollectionLog.h"

Q_LOGGING_CATEGORY(lcMkCollection, "lettrino.mkcollection", QtInfoMsg)
