#include "collection/CollectionLog.h"

Q_LOGGING_CATEGORY(lcCollection, "lettrino.collection", QtInfoMsg)
