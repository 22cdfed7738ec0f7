#pragma once
// Starts a command as another user of this machine, for the tests that go through polkit: with
// that user's uid, gid and groups, in a session of its own without a controlling terminal (pkexec,
// finding no authentication agent, then refuses instead of asking for a password on the terminal
// the tests were started from), in "/", with stdin from /dev/null.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct UserCommandResult {
    bool started = false;  // false: the user is unknown or the program could not be started
    bool finished = false; // false: it did not end within the time limit and was killed
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A small environment for such a command: PATH and a UTF-8 locale, nothing of the test's own.
QProcessEnvironment plainUserEnvironment();

// The uid of `user`, or -1 when there is no such user.
long userId(const QString& user);

// Prepares `process` so that its next start() runs as `user`; false when there is no such user.
bool runAsUser(QProcess& process, const QString& user);

// Runs `program` with `arguments` as `user` and waits at most `timeoutMs` for it to end.
UserCommandResult runCommandAsUser(const QString& user, const QString& program, const QStringList& arguments,
                                   const QProcessEnvironment& environment = plainUserEnvironment(),
                                   int timeoutMs = 30000);
