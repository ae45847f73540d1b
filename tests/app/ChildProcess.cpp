/*
 * Starts programs with posix_spawnp, polls waitpid to learn how they end, and stops, holds or
 * resumes them with signals. Start returns an object that owns the pid; WaitFor and Hold reap the
 * child and store its end in status_. Once that is set, no method signals the pid again, since the
 * system may give the number to another process. Run combines these steps for short commands and
 * collects their output through a temporary file.
 */
#include "tests/app/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// Inherited variables named in changes are dropped first and then added with their new value, if
// they have one, so a changed name never appears twice.
std::vector<std::string> Environment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        if (changes.count(name) == 0) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers lead into the strings themselves, so texts must outlive the result unchanged. The
// null marks the end of the array for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const Options& options, std::string& error) {
    if (options.args.empty()) {
        error = "no program given";
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input gets end of file at once instead of waiting on the test's own
    // input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, options.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (options.passAsFd3 >= 0) posix_spawn_file_actions_adddup2(&actions, options.passAsFd3, 3);

    std::vector<std::string> args = options.args;
    std::vector<std::string> env = Environment(options.env);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = -1;
    // The error number is the return value, not errno, hence strerror(result) below.
    int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = "cannot start " + options.args[0] + ": " + std::strerror(result);
        return nullptr;
    }
    std::unique_ptr<ChildProcess> child(new ChildProcess());
    child->pid_ = pid;
    return child;
}

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Running() {
    return !WaitFor(0).has_value();
}

std::optional<int> ChildProcess::WaitFor(double seconds) {
    // A child can be reaped once only, so later calls answer from the stored status.
    if (status_) return status_;
    if (pid_ <= 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Exit code 3 gives 3; an end by SIGTERM (15) gives 143.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        if (done < 0) {
            status_ = -1;
            return status_;
        }
        // The deadline is checked after waitpid, so a wait of 0 seconds still asks once, as
        // Running needs.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ChildProcess::Stop(double graceSeconds) {
    if (pid_ <= 0 || status_) return;
    if (WaitFor(0)) return;
    kill(pid_, SIGTERM);
    // A stopped process leaves SIGTERM pending; SIGCONT wakes it to take the signal.
    kill(pid_, SIGCONT);
    if (WaitFor(graceSeconds)) return;
    kill(pid_, SIGKILL);
    // SIGKILL cannot be caught, but the child must still be reaped or it stays a zombie.
    WaitFor(30);
}

bool ChildProcess::Hold(double seconds) {
    if (pid_ <= 0 || status_ || kill(pid_, SIGSTOP) != 0) return false;
    // kill() returns once the signal is sent, while the process may still be running on another core:
    // only the stop that waitpid reports holds it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        // WUNTRACED makes waitpid report a stop as well as an end.
        pid_t done = waitpid(pid_, &status, WNOHANG | WUNTRACED);
        if (done == pid_) {
            if (WIFSTOPPED(status)) return true;
            // The child ended before the stop took hold; this call has reaped it, so its status
            // must be kept here.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return false;
        }
        if (done < 0) {
            status_ = -1;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::Resume() {
    if (pid_ > 0 && !status_) kill(pid_, SIGCONT);
}

int ChildProcess::Run(const std::vector<std::string>& args, std::string* output, double seconds,
                      const std::map<std::string, std::optional<std::string>>& env) {
    std::string file = std::filesystem::temp_directory_path().string() + "/velmora-run-XXXXXX";
    // mkstemp fills in the XXXXXX in place and creates the file. The descriptor is closed because
    // the child opens the path itself.
    int fd = mkstemp(file.data());
    if (fd < 0) return -1;
    close(fd);
    Options options;
    options.args = args;
    options.env = env;
    options.stdoutPath = file;
    std::string error;
    std::unique_ptr<ChildProcess> child = Start(options, error);
    int status = -1;
    if (child) {
        std::optional<int> ended = child->WaitFor(seconds);
        if (ended) status = *ended;
        // Ends a child that ran out of time, before its output is read and the file removed;
        // status stays -1 then.
        child->Stop();
    }
    if (output != nullptr) *output = ReadWholeFile(file);
    std::filesystem::remove(file);
    return status;
}

bool ChildProcess::Installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool WaitUntil(const std::function<bool()>& condition, double seconds, double pollSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        // Tested before the deadline, so the condition runs at least once, and once more after the
        // last sleep.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(pollSeconds));
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
