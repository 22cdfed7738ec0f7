#include "CollectionLog.h"

Q_LOGGING_CATEGORY(lcCollection, "lettrino.mkcollection", QtInfoMsg)
