#pragma once
// What the install toggle tells the user when it could not do all it was asked, in one place: the
// texts of the program's own (the rights message is the window's TxtNeedAdmin, from the
// collection's translation file).

#include <QString>

enum class ToggledTo { Installed, Uninstalled };

// The font places are of the wrong kind; `problem` names the path.
QString placesUnusableMessage(const QString& problem);
// A family not completely installed or uninstalled, with the first failure; German, then English.
QString incompleteMessage(const QString& family, ToggledTo what, const QString& firstFailure);
