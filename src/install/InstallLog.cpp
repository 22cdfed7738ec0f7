#include "install/InstallLog.h"

Q_LOGGING_CATEGORY(lcInstall, "lettrino.install", QtInfoMsg)
