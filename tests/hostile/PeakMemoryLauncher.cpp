// peak-memory-launcher REPORT PROGRAM [ARGS...]: runs PROGRAM with ARGS and this environment,
// writes to the file REPORT the largest resident set it had (KiB), and ends as it ended.
//
// A child's peak as its parent sees it includes what the parent held when the child was made (the
// kernel carries the memory of the process that forked over an exec), so the program is started
// from this small launcher rather than from the test, which holds its own pictures and catalogues.

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s REPORT PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        ::execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    if (FILE* report = std::fopen(argv[1], "w")) {
        std::fprintf(report, "%ld\n", usage.ru_maxrss);
        std::fclose(report);
    }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
