#pragma once
// What a folder holds, for the tests that nothing is written into a folder the program only reads:
// every entry beneath it with its size, mode, modification and change times.

#include <QString>
#include <QStringList>

// One sorted line per entry (hidden and system ones too); a write, a new or removed file, a chmod
// or a touch changes it.
QStringList folderSnapshot(const QString& folder);
