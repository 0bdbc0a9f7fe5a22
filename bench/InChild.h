// Runs one measurement in a child process and hands its result back through
// a pipe, so that each case starts on a fresh heap and its peak memory is its
// own. The result is a plain struct of numbers; a value-initialised one comes
// back when the child fails.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

template <class R, class F>
R MeasureInChild(F run) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const R r = run();
        const bool ok = write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    R r;
    const bool got = read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got ? r : R{};
}
