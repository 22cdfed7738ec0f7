#pragma once
// Names that mkcollection writes into a collection. Family names become picture file names and
// stems become file names in the user's Fonts folder, so neither may climb out of a directory or
// carry characters that break the catalogue's line format.

#include <QString>

// Why a family name (already trimmed) cannot stand in the catalogue and as images/NAME.png, or an
// empty string when it can. A family is never renamed: a name that needs changing is reported and
// its files are left out, so that the catalogue never shows a name the font does not have.
QString familyNameProblem(const QString& name);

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
