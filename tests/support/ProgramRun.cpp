#include "support/ProgramRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Owns the strings an argument or environment vector points into.
class CStrings {
public:
    explicit CStrings(const QStringList& strings) {
        for (const QString& s : strings)
            fBytes.push_back(QFile::encodeName(s));
        for (QByteArray& b : fBytes)
            fPointers.push_back(b.data());
        fPointers.push_back(nullptr);
    }
    char* const* data() { return fPointers.data(); }

private:
    std::vector<QByteArray> fBytes;
    std::vector<char*> fPointers;
};

// Waits for the child to end, at most `timeout`; true when it has. A pidfd turns the child's end
// into an event to wait for.
bool waitForEnd(pid_t pid, std::chrono::milliseconds timeout) {
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return false;
    pollfd watched{pidfd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, int(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    ::close(pidfd);
    return ready > 0;
}

} // namespace

QList<QJsonObject> ProgramRun::events(const QString& name) const {
    QList<QJsonObject> found;
    for (const QJsonObject& r : records) {
        if (r.value(QLatin1String("event")).toString() == name)
            found.append(r);
    }
    return found;
}

QStringList ProgramRun::visibleWindows() const {
    QStringList classes;
    for (const QJsonObject& r : events(QStringLiteral("windows"))) {
        for (const QJsonValue& w : r.value(QLatin1String("windows")).toArray())
            classes.append(w.toObject().value(QLatin1String("class")).toString());
    }
    return classes;
}

QList<QJsonObject> ProgramRun::windows(const QString& className) const {
    QList<QJsonObject> found;
    for (const QJsonObject& r : events(QStringLiteral("windows"))) {
        for (const QJsonValue& w : r.value(QLatin1String("windows")).toArray()) {
            if (w.toObject().value(QLatin1String("class")).toString() == className)
                found.append(w.toObject());
        }
    }
    return found;
}

QStringList ProgramRun::messages() const {
    QStringList texts;
    for (const QJsonObject& r : events(QStringLiteral("message")))
        texts.append(r.value(QLatin1String("text")).toString());
    return texts;
}

ProgramRun runProgram(const Launcher& launcher, const QString& program, const QStringList& args,
                      QProcessEnvironment environment, std::chrono::milliseconds timeout) {
    ProgramRun run;
    QTemporaryDir dir;
    if (!dir.isValid())
        return run;
    const QString logFile = dir.filePath(QStringLiteral("probe.jsonl"));
    const QString errorFile = dir.filePath(QStringLiteral("stderr.txt"));
    const QString reportFile = dir.filePath(QStringLiteral("peak.txt"));
    environment.insert(QStringLiteral("LETTRINO_PROBE_LOG"), logFile);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray errorPath = QFile::encodeName(errorFile);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Somewhere that is no collection, so that only the arguments can name one.
    const QByteArray workingDir = QFile::encodeName(dir.path());
    posix_spawn_file_actions_addchdir_np(&actions, workingDir.constData());

    // A group of its own, so that a run that does not end is killed with its launcher.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    QStringList command{program};
    if (!launcher.path.isEmpty()) {
        command = QStringList{launcher.path};
        if (launcher.addressSpaceMiB > 0)
            command << QStringLiteral("--address-space-mib") << QString::number(launcher.addressSpaceMiB);
        command << reportFile << program;
    }
    CStrings argv(command + args);
    CStrings envp(environment.toStringList());
    pid_t pid = -1;
    const QByteArray launcherPath = QFile::encodeName(command.first());
    const int spawned =
        ::posix_spawn(&pid, launcherPath.constData(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return run;

    run.finished = waitForEnd(pid, timeout);
    if (!run.finished)
        ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile report(reportFile);
    if (report.open(QIODevice::ReadOnly))
        run.peakMemoryKiB = report.readAll().trimmed().toLongLong();

    QFile errors(errorFile);
    if (errors.open(QIODevice::ReadOnly))
        run.errorOutput = errors.readAll();
    run.records = readProbeLog(logFile);
    return run;
}

QList<QJsonObject> readProbeLog(const QString& fileName) {
    QList<QJsonObject> records;
    QFile log(fileName);
    if (log.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (!line.isEmpty())
                records.append(QJsonDocument::fromJson(line).object());
        }
    }
    return records;
}
