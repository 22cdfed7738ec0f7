#include "picturecache/PictureCacheLog.h"

// Debug output (every picture that cannot be read) only when asked for with QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcPictures, "lettrino.pictures", QtInfoMsg)
