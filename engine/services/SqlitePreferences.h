#pragma once

#include <string>

#include "engine/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

// The preferences store on disk: one SQLite table of keys and text values, in WAL mode.
//
// Writes gather in one open transaction that Flush() commits with a synchronous WAL write, so a
// flushed value survives the process being killed at any later moment, and a run of writes costs
// one disk sync per flush. Closing (the destructor) commits what is still pending.
//
// A file that is plainly no store of ours (not an SQLite database, failing its integrity check, a
// table of our name with other columns, a folder in its place) is renamed beside itself, never
// deleted, and a fresh store is started at the same path. When no usable file can be had (a folder
// that cannot be written, a full disk, a file that another running copy of the game holds locked) the
// file stays as it is and the store lives in memory for this session. Either way it is logged, and
// TakeNotice() hands the player's message out once.
//
// Opened read-only (for a copy of the game that another running copy keeps out of the data folder), the
// store reads the file and writes nothing: setting and deleting do nothing, Flush() fails, and a file it
// cannot read is left as it is, with the store in memory.
class SqlitePreferences : public PreferencesBackend {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens, or creates, the store at `path`; its folder is created when missing. ReadOnly opens an
    // existing file only and creates nothing.
    explicit SqlitePreferences(std::string path, Access access = Access::ReadWrite);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    PreferencesValue Read(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    bool Flush() override;
    std::string TakeNotice() override;

    // The database file's path.
    const std::string& Path() const { return path_; }
    // False when the store fell back to memory, or is read-only, and nothing will reach the disk.
    bool IsOnDisk() const { return onDisk_; }
    // Whether the store was opened read-only and reads the file (it may also have fallen back to memory).
    bool IsReadOnly() const { return readOnly_; }
    // Where an unreadable file was moved at opening; empty when none was.
    const std::string& SetAsidePath() const { return setAsidePath_; }

    // The store's file name inside Paths::DataDir().
    static constexpr const char* FileName = "preferences.sqlite3";

private:
    enum class OpenResult { Ok, Unreadable, Busy, Failed };

    OpenResult TryOpen(const std::string& target, std::string& error);
    OpenResult TryOpenReadOnly(std::string& error);
    // The store of this session in memory, when the file cannot be had.
    void OpenInMemory();
    // Stands for a write that a read-only store does not make; logged once.
    void RefuseWrite();
    void CloseDatabase();
    bool MoveAside(std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool BeginIfNeeded();
    void LogSqlError(const std::string& what);

    std::string path_;
    std::string setAsidePath_;
    std::string notice_;
    bool onDisk_ = false;
    bool readOnly_ = false;
    bool refusalLogged_ = false;
    bool inTransaction_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};
