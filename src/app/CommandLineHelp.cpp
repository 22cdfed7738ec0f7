#include "app/CommandLineHelp.h"

#include "app/AppIdentity.h"
#include "translations/LangTools.h"
#include "translations/ProgramTranslations.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>

QString usageText() {
    return QCoreApplication::translate(
        "CommandLineHelp",
        "Usage: lettrino [FOLDER] [/nogl]\n"
        "       lettrino --help | --version\n"
        "\n"
        "Shows the font collection in FOLDER as a 3D cover flow, or as a grid of tiles, and installs\n"
        "and removes its font families.\n"
        "\n"
        "  FOLDER     the folder of a font collection: it holds setup.lng, sys/fonts.txt and\n"
        "             sys/logo.png. Without it, Lettrino looks in the folder that holds the program,\n"
        "             then at the top of every mounted medium (under /media, /run/media, /mnt and\n"
        "             /cdrom): it opens the one collection found, lets you choose among several, or\n"
        "             asks you for the folder. A FOLDER that holds no collection is named in a message.\n"
        "  /nogl      shows the grid of tiles instead of the cover flow (in any letter case)\n"
        "  --help     shows this text\n"
        "  --version  shows the version\n"
        "\n"
        "Environment:\n"
        "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
        "             the language of the window: German for a German locale, else English\n"
        "  XDG_DATA_HOME\n"
        "             fonts installed just for you go to $XDG_DATA_HOME/fonts/lettrino/, their\n"
        "             record to $XDG_DATA_HOME/lettrino/fonts.reg (default ~/.local/share)\n"
        "  LETTRINO_FONTS_DIR, LETTRINO_FONT_REGISTRY\n"
        "             the Fonts folder and the font registry for all users (default\n"
        "             /usr/local/share/fonts/lettrino/ and /var/lib/lettrino/fonts.reg)\n"
        "  FONTCONFIG_FILE\n"
        "             fontconfig's configuration, for a Fonts folder fontconfig does not know\n"
        "  LETTRINO_FONTS_HELPER\n"
        "             the lettrino-fonts that pkexec starts to install fonts for all users\n"
        "             (default: the one beside the program)\n");
}

bool printHelpIfAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            // No display is needed to tell the usage.
            QCoreApplication application(argc, argv);
            setUpApplicationIdentity(application);
            installProgramTranslations(detectLanguage());
            std::fputs(qPrintable(usageText()), stdout);
            return true;
        }
    }
    return false;
}
