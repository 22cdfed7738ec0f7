#include "app/AppIdentity.h"
#include "app/Application.h"
#include "app/CommandLineHelp.h"

int main(int argc, char** argv) {
    if (printVersionIfAsked(argc, argv) || printHelpIfAsked(argc, argv))
        return 0;
    Application app(argc, argv);
    return app.run();
}
