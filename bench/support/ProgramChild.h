#pragma once
// The child's side of a benchmark that measures the program (see ChildRun.h): the program itself
// (Application) started as a user starts it, with an observer of the benchmark's own watching every
// object's events, which reports its figures once the program has ended.

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class ProgramObserver : public QObject {
public:
    // Prints the figures as "key: value ..." lines on the standard output.
    virtual void report() const = 0;
};

// Whether frames wait for the display's refresh; without the wait they are drawn as fast as they can
// be.
enum class FrameWait { Display, None };

// Runs the program with `programArguments` after its own path (the collection or folder, "/nogl",
// ...); the observer is made once the application is, filters its events and reports after its end.
// Returns the program's exit status.
int runProgram(int argc, char** argv, const QStringList& programArguments, FrameWait frameWait,
               const std::function<std::unique_ptr<ProgramObserver>()>& makeObserver);
