#pragma once

#include <functional>
#include <string>

// The game's log: every call writes exactly one line (line breaks in the text are written as "\n")
// to standard error and, once OpenFile has been called, to the log file. Debug and Error share one
// level; the prefix only tells them apart for a reader.
class Log {
public:
    static void Debug(const std::string& text);
    static void Error(const std::string& text);

    // Adds the log file (its folder is created). Returns false, and keeps logging to standard error,
    // when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    // The default log file: Paths::StateDir() + "/velmora.log".
    static std::string DefaultFilePath();
    // Standard error is on by default; tests turn it off to keep their output readable.
    static void SetStderr(bool enabled);

    // Receives the raw text of every line as well (tests capture the log with it). Empty to remove.
    using Hook = std::function<void(const std::string& text)>;
    static void SetHook(Hook hook);
};
