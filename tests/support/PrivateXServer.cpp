#include "support/PrivateXServer.h"

#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

PrivateXServer::PrivateXServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        fError = "pipe: " + QByteArray(std::strerror(errno));
        return;
    }
    // The server writes the display number it took to -displayfd: no guessing of free numbers.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* const argv[] = {
        const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), const_cast<char*>("3"),
        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        const_cast<char*>("-screen"),
        const_cast<char*>("0"),         const_cast<char*>("800x600x24"), nullptr};
    const int spawned = posix_spawnp(&fPid, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        fPid = -1;
        fError = "cannot start Xvfb: " + QByteArray(std::strerror(spawned));
        close(fds[0]);
        return;
    }
    QByteArray number;
    pollfd wait{fds[0], POLLIN, 0};
    // The server starts in well under a second; a loaded machine gets twenty.
    while (!number.endsWith('\n') && poll(&wait, 1, 20'000) > 0) {
        char buffer[16];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, got);
    }
    close(fds[0]);
    if (!number.endsWith('\n')) {
        fError = "Xvfb told no display number";
        return;
    }
    fDisplay = ':' + number.trimmed();
    qputenv("DISPLAY", fDisplay);
}

PrivateXServer::~PrivateXServer() {
    if (fPid <= 0)
        return;
    kill(fPid, SIGTERM);
    int status = 0;
    waitpid(fPid, &status, 0);
}
