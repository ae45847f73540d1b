#pragma once

#include <string>
#include <vector>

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
// deleted, and a fresh store is started at the same path; the notice says where the old one went.
// A file that is there but cannot be opened now (this user may not read or write it, the process has
// too many files open, another program locks it, an input/output error) may hold the player's game:
// it stays as it is, untouched, and the store lives in memory for this session, where every key that
// was not set in this session reads as Failed, with the reason and the file's path, so that the game
// takes it for a save that is there but cannot be read, not for a first start. The next store opened
// at the path tries the file again. When no file was there and none can be made (a folder that cannot
// be written, a full disk) the store lives in memory too, and the notice says that nothing is stored.
// Every case is logged, and TakeNotice() hands the player's message out once.
//
// Opened read-only (for a copy of the game that another running copy keeps out of the data folder), the
// store reads the file and writes no value: setting and deleting do nothing, Flush() fails, and a file it
// cannot read is left as it is, with the store in memory. (SQLite may still make the file's "-wal" and
// "-shm" companions, which it needs to read a store that another connection writes; they hold no value.)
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
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) override;
    std::string Location() const override { return path_; }
    std::vector<std::string> SetAsideStores() const override;

    // The database file's path.
    const std::string& Path() const { return path_; }
    // False when the store fell back to memory, or is read-only, and nothing will reach the disk.
    bool IsOnDisk() const { return onDisk_; }
    // Whether the store was opened read-only and reads the file (it may also have fallen back to memory).
    bool IsReadOnly() const { return readOnly_; }
    // Where a file that is no store was moved at opening; empty when none was. Such a file is named
    // after the store's, followed by SetAsideInfix and the time (see SetAsideStores).
    const std::string& SetAsidePath() const { return setAsidePath_; }
    static constexpr const char* SetAsideInfix = ".unreadable-";
    // Whether a file was found at the path that could not be opened and was left as it is.
    bool LeftInPlace() const { return !notOpened_.empty(); }

    // The store's file name inside Paths::DataDir().
    static constexpr const char* FileName = "preferences.sqlite3";

private:
    enum class OpenResult { Ok, NoStore, Busy, Failed };

    OpenResult TryOpen(const std::string& target, std::string& error);
    OpenResult TryOpenReadOnly(std::string& error);
    // The store of this session in memory, when the file cannot be had.
    void OpenInMemory();
    // The file at the path stays as it is, for `error`; the session runs in memory.
    void LeaveInPlace(const std::string& error);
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
    std::string notOpened_;  // why the file left in place could not be opened, as Read reports it
    bool onDisk_ = false;
    bool readOnly_ = false;
    bool refusalLogged_ = false;
    bool inTransaction_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};
