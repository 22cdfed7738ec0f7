#pragma once
// What a family's installed state is called where the program says it in words (a screen reader's
// description of a cover or a tile): one place for both windows.

#include <QString>

QString installedStateText(bool installed);
