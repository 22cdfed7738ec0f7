#pragma once
// The font catalogue sys/fonts.txt: one block per family, separated by blank lines.

#include "font/FontObject.h"

#include <memory>
#include <vector>

using TFontList = std::vector<std::unique_ptr<TFontObject>>;

// Builds the families from the catalogue's lines; baseDir ends with "/" and gives the three
// collection directories of every family.
TFontList parseCatalogue(const QStringList& lines, const QString& baseDir);
// Reads baseDir + "sys/fonts.txt" (letter case of the path ignored) and parses it.
// Throws TextFileError when the file cannot be read.
TFontList loadCatalogue(const QString& baseDir);
