// peak-memory-launcher [--address-space-mib N] REPORT PROGRAM [ARGS...]: runs PROGRAM with ARGS and
// this environment, writes to the file REPORT the largest resident set it had (KiB), and ends as it
// ended. With --address-space-mib the program may map at most N MiB, so that a program that floods
// its memory fails at once instead of taking the machine's memory.
//
// A child's peak as its parent sees it includes what the parent held when the child was made (the
// kernel carries the memory of the process that forked over an exec), so the program is started
// from this small launcher rather than from the test, which holds its own pictures and catalogues.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    rlim_t addressSpace = RLIM_INFINITY;
    if (argc > 2 && std::strcmp(argv[1], "--address-space-mib") == 0) {
        addressSpace = rlim_t(std::strtoull(argv[2], nullptr, 10)) << 20;
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s [--address-space-mib N] REPORT PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        if (addressSpace != RLIM_INFINITY) {
            const rlimit limit{addressSpace, addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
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
