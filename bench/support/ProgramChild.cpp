#include "support/ProgramChild.h"

#include "app/Application.h"
#include "collection/globals.h"

#include <QSurfaceFormat>

int runProgram(int argc, char** argv, const QStringList& programArguments, FrameWait frameWait,
               const std::function<std::unique_ptr<ProgramObserver>()>& makeObserver) {
    if (frameWait == FrameWait::None) {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setSwapInterval(0);
        QSurfaceFormat::setDefaultFormat(format);
    }
    Application app(argc, argv);
    setProgramArguments(QStringList{QCoreApplication::applicationFilePath()} + programArguments);
    const std::unique_ptr<ProgramObserver> observer = makeObserver();
    app.installEventFilter(observer.get());
    const int status = app.run();
    observer->report();
    return status;
}
