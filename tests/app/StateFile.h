#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "engine/Math.h"
#include "tests/app/ChildProcess.h"

// Reads the state file the program writes with --state-file (see app/StateRecorder.h).
class StateFile {
public:
    explicit StateFile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // The values now in the file; empty when it is not there yet.
    std::map<std::string, std::string> Read() const {
        std::map<std::string, std::string> values;
        std::istringstream lines(ReadWholeFile(path_));
        std::string line;
        while (std::getline(lines, line)) {
            std::string key;
            std::string value;
            bool inValue = false;
            for (size_t i = 0; i < line.size(); ++i) {
                char c = line[i];
                if (c == '\\' && i + 1 < line.size()) {
                    char next = line[++i];
                    c = next == 'n' ? '\n' : next;
                } else if (c == '=' && !inValue) {
                    inValue = true;
                    continue;
                }
                (inValue ? value : key).push_back(c);
            }
            values[key] = value;
        }
        return values;
    }
    // One value ("" when missing).
    std::string Get(const std::string& key) const {
        auto values = Read();
        auto found = values.find(key);
        return found != values.end() ? found->second : std::string();
    }
    long Number(const std::string& key) const {
        std::string text = Get(key);
        return text.empty() ? -1 : std::stol(text);
    }
    // The rectangle written under `key` ("rect.NAME", "lines.PATH"), window pixels; false when it is not
    // there or empty.
    bool RectOf(const std::string& key, Rect& rect) const {
        std::string text = Get(key);
        float x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(text.c_str(), "%f,%f,%f,%f", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) return false;
        rect = {x, y, w, h};
        return true;
    }
    // The centre of the widget `name`'s rectangle, window pixels; false when it is not shown.
    bool CentreOf(const std::string& name, Vec2& centre) const {
        Rect rect;
        if (!RectOf("rect." + name, rect)) return false;
        centre = rect.Center();
        return true;
    }

private:
    std::string path_;
};
