#include "app/AppIdentity.h"
#include "app/Application.h"

int main(int argc, char** argv) {
    if (printVersionIfAsked(argc, argv))
        return 0;
    Application app(argc, argv);
    return app.run();
}
