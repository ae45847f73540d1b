#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

// Runs `work` in a child process, which then waits until it is killed with SIGKILL, as a crash or the
// system would end the game: what `work` leaves open (a store with values not yet written) is never
// closed. For the tests of what a kill at a chosen point leaves behind. No gtest here: the child must
// not report to the test's own process.
//
// Returns the byte `work` returned, once the child has been killed; nothing when no child could be
// started, when it reported nothing (it crashed, or hung for two minutes) or when the kill did not end it.
inline std::optional<char> RunUntilKilled(const std::function<char()>& work) {
    int ready[2];
    if (pipe(ready) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(ready[0]);
        close(ready[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(ready[0]);
        const char byte = work();
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        for (;;)
            pause();
    }
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    // A generous limit only guards against a child that hangs; no timing is asserted.
    const bool reported = poll(&wait, 1, 120000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    const bool killed = waitpid(child, &status, 0) == child && WIFSIGNALED(status);
    if (!reported || !killed) return std::nullopt;
    return byte;
}
