/*
 * Keeps string preferences in a sorted map, where a second write to a key replaces the first.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Preferences.h"

// Preferences kept in memory only: for tests and headless runs. Nothing survives the process.
class MemoryPreferences : public PreferencesBackend {
public:
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto found = values_.find(key);
        return found == values_.end() ? defaultValue : found->second;
    }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    // Nothing is buffered, so there is nothing left to write.
    bool Flush() override { return true; }
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) override {
        std::vector<std::string> keys;
        // Keys that share a prefix stand together in the sorted map, so the walk ends at the first
        // one without it. Among "a", "ab", "abc" and "b", the prefix "ab" gives "ab" and "abc"; an
        // empty prefix gives every key.
        for (auto at = values_.lower_bound(prefix); at != values_.end() && at->first.rfind(prefix, 0) == 0;
             ++at)
            keys.push_back(at->first);
        return keys;
    }

    // Every stored value, ordered by key.
    const std::map<std::string, std::string>& Values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};
