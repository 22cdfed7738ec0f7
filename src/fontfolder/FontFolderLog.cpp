#include "fontfolder/FontFolderLog.h"

// Debug output (every font file read, and what it gave) only when asked for with QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcFontFolder, "lettrino.fontfolder", QtInfoMsg)
