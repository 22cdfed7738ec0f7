#pragma once
// A folder of many families made from real font files with renamed families, for the benchmarks
// of opening a folder of font files.

#include <QString>
#include <QStringList>

// Writes (or reuses, when an earlier run left it there) a folder under `parentDir` of `families`
// font files, each a copy of one of `fontFiles` whose family name is made unique (same length, so
// that no offset in the file moves). Returns the folder.
QString makeRenamedFamilies(const QString& parentDir, int families, const QStringList& fontFiles);

// The fonts of other writing systems that scripts/bootstrap installs, the renamed families' sources.
QStringList scriptFixtureFonts();
