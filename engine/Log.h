#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The game's log: every call writes exactly one line (line breaks in the text are written as "\n")
// to standard error and, once OpenFile has been called, to the log file. Debug and Error share one
// level; the prefix only tells them apart for a reader.
class Log {
public:
    static void Debug(const std::string& text);
    static void Error(const std::string& text);

    // Adds the log file (its folder is created), appending to what an earlier run wrote there. A file
    // that would grow past `maxFileBytes` is renamed NAME.1.EXT (the older ones to NAME.2.EXT, ...) and
    // a new one started; `keptFiles` such old files are kept, so the log never takes more than about
    // (keptFiles + 1) * maxFileBytes. Returns false, and keeps logging to standard error, when the file
    // cannot be opened.
    static bool OpenFile(const std::string& path, size_t maxFileBytes = MaxFileBytes,
                         size_t keptFiles = KeptFiles);
    // A log file's size limit and the number of full files kept beside it: a year of play logs some tens
    // of MB, of which the last few weeks are worth reading.
    static constexpr size_t MaxFileBytes = 4u << 20;
    static constexpr size_t KeptFiles = 3;
    // The default log file: Paths::StateDir() + "/velmora.log".
    static std::string DefaultFilePath();
    // Stops writing to the log file, as before the first OpenFile (tests).
    static void CloseFile();
    // Standard error is on by default; tests turn it off to keep their output readable.
    static void SetStderr(bool enabled);

    // Receives the raw text of every line as well (tests capture the log with it). Empty to remove.
    using Hook = std::function<void(const std::string& text)>;
    static void SetHook(Hook hook);
};
