#pragma once
// The font catalogue sys/fonts.txt: one block per family, separated by blank lines.

#include "collection/FontObject.h"

#include <memory>
#include <vector>

using FontObjects = std::vector<std::unique_ptr<TFontObject>>;

// The longest catalogue line taken, in UTF-16 code units. A line holds a family name or a variant's
// style key, registry name and file name, each a few dozen characters in any real collection (a
// file name has at most 255 bytes); a longer line is a damaged or hostile catalogue, refused whole
// rather than carried into every window that shows or measures names.
inline constexpr qsizetype kMaxCatalogueLineLength = 4096;

// Builds the families from the catalogue's lines; baseDir ends with "/" and gives the three
// collection directories of every family. Throws TextFileError, naming baseDir + "sys/fonts.txt",
// for a line longer than kMaxCatalogueLineLength.
FontObjects parseCatalogue(const QStringList& lines, const QString& baseDir);
// Reads baseDir + "sys/fonts.txt" (letter case of the path ignored) and parses it.
// Throws TextFileError when the file cannot be read or has a line that is too long.
FontObjects loadCatalogue(const QString& baseDir);
