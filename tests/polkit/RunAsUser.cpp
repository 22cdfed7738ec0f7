#include "RunAsUser.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

QProcessEnvironment plainUserEnvironment() {
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return env;
}

long userId(const QString& user) {
    const passwd* entry = ::getpwnam(user.toLocal8Bit().constData());
    return entry ? static_cast<long>(entry->pw_uid) : -1;
}

bool runAsUser(QProcess& process, const QString& user) {
    const QByteArray name = user.toLocal8Bit();
    const passwd* entry = ::getpwnam(name.constData());
    if (!entry)
        return false;
    const uid_t uid = entry->pw_uid;
    const gid_t gid = entry->pw_gid;
    // The group list is looked up here: between fork and exec only async-signal-safe calls.
    int count = 16;
    std::vector<gid_t> groups(count);
    while (::getgrouplist(name.constData(), gid, groups.data(), &count) < 0)
        groups.resize(count);
    groups.resize(count);

    process.setWorkingDirectory(QStringLiteral("/"));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([uid, gid, groups]() {
        ::setsid();
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(125);
    });
    return true;
}

UserCommandResult runCommandAsUser(const QString& user, const QString& program, const QStringList& arguments,
                                   const QProcessEnvironment& environment, int timeoutMs) {
    UserCommandResult result;
    QProcess process;
    if (!runAsUser(process, user))
        return result;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return result;
    result.started = true;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}
