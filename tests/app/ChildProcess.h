#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A program the tests start and watch: its output goes to files, its environment is the test's with
// changes, and it is ended when the object goes (SIGTERM, then SIGKILL). Only the process it started is
// ever signalled.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> args;  // args[0] is the program (looked up in PATH when it has no "/")
        // Variables to set; an empty optional removes the variable.
        std::map<std::string, std::optional<std::string>> env;
        std::string stdoutPath = "/dev/null";
        std::string stderrPath = "/dev/null";
        // A descriptor of ours the child gets as descriptor 3 (-1: none).
        int passAsFd3 = -1;
    };

    // Starts the program; nullptr with `error` set when it cannot be started.
    static std::unique_ptr<ChildProcess> Start(const Options& options, std::string& error);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // True while the process runs.
    bool Running();
    // Waits up to `seconds` for the process to end: its exit status, or 128 + the signal that ended it;
    // none when it still runs.
    std::optional<int> WaitFor(double seconds);
    // Ends the process: SIGTERM, then SIGKILL after `graceSeconds`. A held process is let go to take
    // the SIGTERM.
    void Stop(double graceSeconds = 5);
    // Stops the process (SIGSTOP) and returns once the system reports it stopped, so that from then on
    // it does nothing until Resume(); false when it ended instead or did not stop within `seconds`.
    bool Hold(double seconds = 30);
    // Lets a held process run on (SIGCONT).
    void Resume();

    // Runs a program to its end (at most `seconds`) and returns its exit status, with its standard output
    // in `output`; -1 when it could not start or did not end in time.
    static int Run(const std::vector<std::string>& args, std::string* output = nullptr, double seconds = 30,
                   const std::map<std::string, std::optional<std::string>>& env = {});
    // True when `program` is found in PATH.
    static bool Installed(const std::string& program);

private:
    ChildProcess() = default;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Polls `condition` every `pollSeconds` until it holds or `seconds` have passed; returns whether it held.
bool WaitUntil(const std::function<bool()>& condition, double seconds, double pollSeconds = 0.05);
// The whole text of the file at `path` ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);
