#pragma once
// What a family's installed state is called where the program says it in words (a screen reader's
// description of a cover or a tile): one place for both windows.

#include <QString>

QString installedStateText(bool installed);

// Where an installed family is, as a reader is told it: for all users, for you, or both; neither
// place known (its registries unreadable): installed, as installedStateText() says it.
QString installedPlacesText(bool forAllUsers, bool forYou);
