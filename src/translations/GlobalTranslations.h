#pragma once
// The process-wide translation catalogue.

#include "translations/Translations.h"

// On the first call creates the catalogue and loads cachedBaseDir() + "setup.lng" (letter case of
// the name ignored); the base directory must have been resolved by getBaseDir() before. When the
// file cannot be read the first call throws TextFileError; the catalogue stays registered, empty,
// and later calls return it without trying again, so every lookup gives the "!!!" form.
TTranslations& getTranslations();

// Creates the catalogue from these lines in place of a translation file: a collection that has
// none (a folder of font files) carries its texts this way. Replaces a catalogue made before.
void setTranslationLines(const QStringList& lines);

// Drops the catalogue so that the next getTranslations() creates and loads it anew (tests only;
// references handed out before become invalid).
void resetTranslations();
