#include "app/AppIdentity.h"

#include "styles/AppIcon.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

void setUpApplicationIdentity(QCoreApplication& application) {
    application.setApplicationName(QStringLiteral("lettrino"));
    application.setApplicationVersion(QStringLiteral(LETTRINO_VERSION));
    if (qobject_cast<QApplication*>(&application))
        QApplication::setWindowIcon(styles::programIcon());
}

bool printVersionIfAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            // No display is needed to tell the version.
            QCoreApplication application(argc, argv);
            setUpApplicationIdentity(application);
            std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                        qPrintable(QCoreApplication::applicationVersion()));
            return true;
        }
    }
    return false;
}
