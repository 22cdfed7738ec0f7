#pragma once
// Names that mkcollection writes into a collection. Family names become picture file names and
// stems become file names in the user's Fonts folder, so neither may climb out of a directory or
// carry characters that break the catalogue's line format.

#include <QString>

// A family name fit for the catalogue and for images/NAME.png: no path separators, no "..", no
// control characters, inner whitespace collapsed, trimmed. Empty when nothing usable is left.
QString safeFamilyName(const QString& name);

// A file name stem: ASCII letters, digits, "-", "_", "+" and single inner dots only; at most
// 100 characters; never empty ("font" stands in).
QString safeStem(const QString& stem);

// A style key or registry name: control characters become blanks, whitespace collapsed, trimmed.
// A leading "!" is dropped because the installed test strips it and would then look the font up
// under another name than the one install writes.
QString safeField(const QString& text);

// The field as the catalogue writes it: wrapped in double quotes (inner quotes doubled) only when
// a reader would otherwise cut it, that is when it holds ";" or begins with a double quote.
QString catalogueField(const QString& field);
