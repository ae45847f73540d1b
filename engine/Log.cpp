/*
 * Turns a message into one line and hands it to a single spdlog logger that writes to standard
 * error, a rotating file, both or neither, then passes the raw text to an optional hook. The
 * functions share one LogState. Opening or closing the file and switching standard error change
 * its fields and then call Rebuild, which is what makes the change reach the logger. The sinks are
 * spdlog's single-threaded kind, so calls must not overlap across threads.
 */
#include "engine/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "engine/Paths.h"

namespace {

struct LogState {
    std::shared_ptr<spdlog::sinks::stderr_sink_st> stderrSink =
        std::make_shared<spdlog::sinks::stderr_sink_st>();
    std::shared_ptr<spdlog::sinks::rotating_file_sink_st> fileSink;
    std::shared_ptr<spdlog::logger> logger;
    bool stderrEnabled = true;
    Log::Hook hook;

    LogState() { Rebuild(); }

    // Makes a new logger from the current fields. The sink objects are shared with the old one, so
    // an open log file stays open. Flushing at info level pushes out each line as it is written.
    void Rebuild() {
        std::vector<spdlog::sink_ptr> sinks;
        if (stderrEnabled) sinks.push_back(stderrSink);
        if (fileSink) sinks.push_back(fileSink);
        logger = std::make_shared<spdlog::logger>("velmora", sinks.begin(), sinks.end());
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %v");
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);
    }
};

// Built on the first call, so logging also works while other files' static objects are still being
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

void Write(const char* prefix, const std::string& text) {
    LogState& state = State();
    // Without standard error and a file no line is formatted: the tests and fuzz harnesses that turn
    // standard error off log thousands of lines a second.
    if (!state.logger->sinks().empty()) state.logger->info("{}{}", prefix, OneLine(text));
    // The hook runs even when there are no sinks, and it gets the text without the prefix or the
    // line break replacement.
    if (state.hook) state.hook(text);
}

}  // namespace

void Log::Debug(const std::string& text) {
    Write("", text);
}
void Log::Error(const std::string& text) {
    Write("ERROR ", text);
}

bool Log::OpenFile(const std::string& path, size_t maxFileBytes, size_t keptFiles) {
    // Without a slash find_last_of gives npos and `folder` equals `path`, so no folder is made;
    // "/a.log" gives an empty folder, which is skipped too.
    std::string folder = path.substr(0, path.find_last_of('/'));
    if (!folder.empty() && folder != path) Paths::EnsureDir(folder);
    try {
        // Appends to the file of the last run; a full file becomes NAME.1.log, the older ones move up.
        State().fileSink =
            std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, maxFileBytes, keptFiles);
    } catch (const spdlog::spdlog_ex& error) {
        // An earlier file is dropped as well, and the logger is rebuilt first so that the message
        // below no longer goes to that file.
        State().fileSink.reset();
        State().Rebuild();
        Log::Error(std::string("Cannot open the log file ") + path + ": " + error.what());
        return false;
    }
    State().Rebuild();
    return true;
}

std::string Log::DefaultFilePath() {
    return Paths::StateDir() + "/velmora.log";
}

void Log::CloseFile() {
    State().fileSink.reset();
    State().Rebuild();
}

void Log::SetStderr(bool enabled) {
    State().stderrEnabled = enabled;
    State().Rebuild();
}

void Log::SetHook(Hook hook) {
    State().hook = std::move(hook);
}
