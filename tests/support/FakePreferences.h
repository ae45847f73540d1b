#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/Preferences.h"
#include "engine/services/MemoryPreferences.h"

// An in-memory preferences store that counts flushes and can be told to fail them, or to fail reading
// some keys.
class FakePreferences : public MemoryPreferences {
public:
    PreferencesValue Read(const std::string& key) override {
        if (unreadable.count(key) != 0) return PreferencesValue::Failed("disk I/O error");
        return MemoryPreferences::Read(key);
    }
    bool Flush() override {
        ++flushes;
        return !failFlush;
    }
    std::string TakeNotice() override {
        std::string taken;
        taken.swap(notice);
        return taken;
    }

    int flushes = 0;
    bool failFlush = false;
    // Keys whose reads fail, as a store with a damaged disk would.
    std::set<std::string> unreadable;
    // Handed out once by TakeNotice().
    std::string notice;
};

// Installs a fresh FakePreferences for one test's lifetime and returns to the disk store afterwards.
class ScopedPreferences {
public:
    ScopedPreferences() : store(std::make_shared<FakePreferences>()) { Preferences::Install(store); }
    ~ScopedPreferences() { Preferences::Install(nullptr); }
    ScopedPreferences(const ScopedPreferences&) = delete;
    ScopedPreferences& operator=(const ScopedPreferences&) = delete;

    std::shared_ptr<FakePreferences> store;
};
