#include "fontfiles/FontFilesLog.h"

// Debug output (every font file that cannot be read, and why) only when asked for with
// QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcFontFiles, "lettrino.fontfiles", QtInfoMsg)
