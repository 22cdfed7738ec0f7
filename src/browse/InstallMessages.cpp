#include "browse/InstallMessages.h"

#include <QCoreApplication>

QString placesUnusableMessage(const QString& problem) {
    return QCoreApplication::translate("InstallMessages", "Fonts cannot be installed or uninstalled here: %1")
        .arg(problem);
}

QString justForMeMessage(const QString& family, NoRightsBecause why) {
    const QString forAll =
        why == NoRightsBecause::Refused
            ? QCoreApplication::translate("InstallMessages",
                                          "The font family %1 was not installed for all users of this "
                                          "computer: that needs an administrator's password, which was not "
                                          "given.")
            : QCoreApplication::translate(
                  "InstallMessages", "Installing the font family %1 for all users of this computer needs "
                                     "an administrator's password, which cannot be asked for here.");
    return forAll.arg(family) + u'\n' +
           QCoreApplication::translate("InstallMessages",
                                       "You can install it just for you: then it is yours alone, in every "
                                       "program you use.");
}

QString justForMeButtonText() {
    return QCoreApplication::translate("InstallMessages", "Install just for me");
}

QString cannotInstallMessage(const QString& family) {
    if (family.isEmpty())
        return QCoreApplication::translate(
            "InstallMessages",
            "Installing fonts for all users of this computer needs an administrator's password, which cannot "
            "be asked for here, and your own fonts folder cannot be written.");
    return QCoreApplication::translate(
               "InstallMessages",
               "The font family %1 cannot be installed: for all users of this computer it needs an "
               "administrator's password, which cannot be asked for here, and your own fonts folder cannot "
               "be "
               "written.")
        .arg(family);
}

QString cannotUninstallMessage(const QString& family, NoRightsBecause why, bool removedForYou) {
    const QString reason =
        why == NoRightsBecause::Refused
            ? QCoreApplication::translate(
                  "InstallMessages", "Removing it there needs an administrator's password, which was not "
                                     "given.")
            : QCoreApplication::translate(
                  "InstallMessages", "Removing it there needs an administrator's password, which cannot be "
                                     "asked for here.");
    const QString what =
        removedForYou
            ? QCoreApplication::translate(
                  "InstallMessages", "The font family %1 was removed for you, but it stays installed for "
                                     "all users of this computer.")
            : QCoreApplication::translate("InstallMessages",
                                          "The font family %1 is installed for all users of this computer.");
    return what.arg(family) + u' ' + reason;
}

QString notAtAllMessage(const QString& family, ToggledTo what) {
    return (what == ToggledTo::Uninstalled
                ? QCoreApplication::translate("InstallMessages", "The font family %1 was not uninstalled.")
                : QCoreApplication::translate("InstallMessages", "The font family %1 was not installed."))
        .arg(family);
}

QString notCompletelyMessage(const QString& family, ToggledTo what, int failed) {
    return (what == ToggledTo::Uninstalled
                ? QCoreApplication::translate("InstallMessages",
                                              "The font family %1 was not completely uninstalled: %n of its "
                                              "files could not be removed.",
                                              nullptr, failed)
                : QCoreApplication::translate("InstallMessages",
                                              "The font family %1 was not completely installed: %n of its "
                                              "files could not be installed.",
                                              nullptr, failed))
        .arg(family);
}

QString notRefreshedMessage(const QString& family, ToggledTo what) {
    return (what == ToggledTo::Uninstalled
                ? QCoreApplication::translate("InstallMessages",
                                              "The font family %1 was uninstalled, but the list of fonts "
                                              "could not be brought up to date; programs may see it go only "
                                              "later.")
                : QCoreApplication::translate("InstallMessages",
                                              "The font family %1 was installed, but the list of fonts could "
                                              "not be brought up to date; programs may see it only later."))
        .arg(family);
}

QString nothingToInstallMessage(const QString& family) {
    return QCoreApplication::translate(
               "InstallMessages", "The font family %1 has no font files in this collection, so nothing was "
                                  "installed.")
        .arg(family);
}
