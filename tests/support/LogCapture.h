#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        Log::SetHook([this](const std::string& text) { lines.push_back(text); });
    }
    ~LogCapture() { Log::SetHook(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when some line contains `part`.
    bool Contains(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};
