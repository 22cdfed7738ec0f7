#pragma once
// What the install toggle tells the user when it could not do all it was asked, in one place and in
// the user's language (the program's own texts: the collection's translation file knows none of
// these). Each says what happened and what is possible; the technical reasons of a failure go to
// the message's details.

#include <QString>

enum class ToggledTo { Installed, Uninstalled };

// Why the fonts for all users could not be changed.
enum class NoRightsBecause {
    NoWay,   // no rights and no polkit action: an administrator's password cannot be asked for
    Refused, // polkit said no, or its dialog was dismissed
};

// The font places are of the wrong kind; `problem` names the path.
QString placesUnusableMessage(const QString& problem);

// The rights message when a family cannot be installed for all users but can be just for the
// user: it offers the per-user install beside Cancel (justForMeButtonText()).
QString justForMeMessage(const QString& family, NoRightsBecause why);
QString justForMeButtonText();
// The rights message when it can be installed nowhere: neither for all users nor in the user's
// own places (which cannot be written). An empty `family`: no family was chosen.
QString cannotInstallMessage(const QString& family);
// A family installed for all users that cannot be removed there; `removedForYou`: it was removed
// from the user's own places in the same toggle.
QString cannotUninstallMessage(const QString& family, NoRightsBecause why, bool removedForYou);

// A family none of whose files was installed (or removed), or whose change did not take effect.
QString notAtAllMessage(const QString& family, ToggledTo what);
// A family of which `failed` files were not installed (or removed) while the others were.
QString notCompletelyMessage(const QString& family, ToggledTo what, int failed);
// A family changed wholly whose change the running programs could not be told of (fontconfig's
// refresh could not be started).
QString notRefreshedMessage(const QString& family, ToggledTo what);
// A family without a font file of either format in the collection.
QString nothingToInstallMessage(const QString& family);
