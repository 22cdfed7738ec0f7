#pragma once
// The bytes of sys/fonts.txt.

#include "CatalogueEntry.h"

#include <QByteArray>

// UTF-8 with a byte-order mark (without one a reader takes the file for Windows-1252), CR LF line
// ends, one block per family in the given order: the name, then a tab-indented
// "style;registry name;stem" line per variant, then an empty line (after the last block too, or a
// reader drops that family).
QByteArray catalogueText(const QList<CatalogueFamily>& families);
