#pragma once

#include <memory>
#include <string>
#include <vector>

// What looking up a key found: its value, no value, or a store that could not be read. A failed read is
// not an absent key: a caller that took it for one would start afresh and save over what is stored.
struct PreferencesValue {
    enum class Result { Found, Missing, Failed };
    Result result = Result::Missing;
    std::string value;  // the value when Found
    std::string error;  // why, when Failed

    static PreferencesValue Found(std::string value) { return {Result::Found, std::move(value), {}}; }
    static PreferencesValue Missing() { return {}; }
    static PreferencesValue Failed(std::string error) { return {Result::Failed, {}, std::move(error)}; }
};

// The device's preferences store: string values under string keys. Game code uses the static calls;
// the backend is an SQLite database in Paths::DataDir(), or an in-memory one installed by tests.
class PreferencesBackend {
public:
    virtual ~PreferencesBackend() = default;
    // The value under `key`, none, or the store's failure to read it.
    virtual PreferencesValue Read(const std::string& key) {
        if (!HasKey(key)) return PreferencesValue::Missing();
        return PreferencesValue::Found(GetString(key, ""));
    }
    // Stores `value` under `key`, replacing what was there; durable after the next Flush().
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // `defaultValue` when the key is not present, and when the store fails to read it (logged): a
    // caller that must tell the two apart uses Read.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // Whether a value is stored under `key` (an empty value counts); false when the store fails to
    // read it (logged): a caller that must tell the two apart uses Read.
    virtual bool HasKey(const std::string& key) = 0;
    // Removes the key; nothing happens when it is not present.
    virtual void DeleteKey(const std::string& key) = 0;
    // Commits durably: what was set before a successful flush survives a crash. False on failure.
    virtual bool Flush() = 0;
    // A message for the player about the store itself (for example that an unreadable store was
    // set aside and a fresh one started), handed out once; empty when there is nothing to say.
    virtual std::string TakeNotice() { return {}; }
    // Every stored key that starts with `prefix`, in byte order; empty when there is none or the store
    // cannot list its keys.
    virtual std::vector<std::string> KeysWithPrefix(const std::string& prefix) {
        (void)prefix;
        return {};
    }
    // Where the store keeps its values, for the player (a file's path); empty when nowhere on the disk.
    virtual std::string Location() const { return {}; }
    // The files that earlier openings found in the store's place, plainly no store, and set aside
    // beside it (their paths, oldest first). The one this opening set aside is not among them: the
    // notice tells of it. Empty for a store that keeps no file.
    virtual std::vector<std::string> SetAsideStores() const { return {}; }
};

class Preferences {
public:
    static PreferencesValue Read(const std::string& key) { return Backend().Read(key); }
    static void SetString(const std::string& key, const std::string& value) {
        Backend().SetString(key, value);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Backend().GetString(key, defaultValue);
    }
    static bool HasKey(const std::string& key) { return Backend().HasKey(key); }
    static void DeleteKey(const std::string& key) { Backend().DeleteKey(key); }
    static bool Flush() { return Backend().Flush(); }
    // The store's one-time message for the player, empty when there is none (see the backend).
    static std::string TakeNotice() { return Backend().TakeNotice(); }
    static std::vector<std::string> KeysWithPrefix(const std::string& prefix) {
        return Backend().KeysWithPrefix(prefix);
    }
    static std::string Location() { return Backend().Location(); }
    static std::vector<std::string> SetAsideStores() { return Backend().SetAsideStores(); }

    // The installed backend; the SQLite store in Paths::DataDir() is opened on first use, read-only
    // when another running copy of the game holds the data folder (DataFolderLock).
    static PreferencesBackend& Backend();
    // Installs `backend` (tests install an in-memory one); an empty pointer returns to the SQLite store.
    static void Install(std::shared_ptr<PreferencesBackend> backend);
    // Writes what is pending and closes the SQLite store; the next call opens it again. The store is
    // also closed this way when the process exits normally, so values set without a flush are kept.
    static void Close();
};
