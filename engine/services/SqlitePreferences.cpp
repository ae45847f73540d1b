#include "engine/services/SqlitePreferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/services/SessionSaves.h"

namespace {

const char* kNoticeSetAside =
    "Your saved data could not be read: the file \"%s\" is no save store of this game. So that "
    "nothing of it is lost, it was kept, as it was, as \"%s\", and the game started with a fresh store.";
const char* kNoticeSetAsideNoFresh =
    "Your saved data could not be read: the file \"%s\" is no save store of this game. So that "
    "nothing of it is lost, it was kept, as it was, as \"%s\". A fresh store could not be made either, "
    "so your progress cannot be stored on this device during this session; the log file tells more.";
const char* kNoticeAnotherCopy =
    "Another copy of the game is running with your saved data. This copy shows your game as it was last "
    "saved, but saves nothing, so that neither copy puts back the other's progress. Close this copy and "
    "play on in the other one.";
const char* kNoticeMemoryOnly =
    "Your progress cannot be stored on this device during this session: the save store \"%s\" could "
    "not be made. Nothing was deleted; the log file tells more.";

std::string Format(const char* pattern, const std::string& first, const std::string& second = "") {
    std::vector<char> text(std::char_traits<char>::length(pattern) + first.size() + second.size() + 1);
    std::snprintf(text.data(), text.size(), pattern, first.c_str(), second.c_str());
    return text.data();
}

std::string UtcStamp() {
    std::time_t now = static_cast<std::time_t>(Clock::Current().UtcSeconds());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path, Access access) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    std::string error;
    if (access == Access::ReadOnly) {
        readOnly_ = true;
        notice_ = kNoticeAnotherCopy;
        if (TryOpenReadOnly(error) == OpenResult::Ok) return;
        CloseDatabase();
        // Another copy owns the file: whatever is wrong with it is not this copy's to mend.
        Log::Error("The preferences store " + path_ + " cannot be read: " + error +
                   "; this copy runs on an empty store in memory");
        OpenInMemory();
        return;
    }

    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) Paths::EnsureDir(parent.string());

    std::error_code code;
    const fs::file_status found = fs::symlink_status(path_, code);
    const bool existed = fs::exists(found);
    // A folder in the file's place is plainly no store: SQLite would only say that it cannot open it.
    OpenResult result = OpenResult::NoStore;
    if (fs::is_directory(found)) {
        error = "a folder stands in its place";
    } else {
        result = TryOpen(path_, error);
    }
    if (result == OpenResult::Ok) {
        onDisk_ = true;
        return;
    }
    CloseDatabase();

    if (result == OpenResult::NoStore) {
        Log::Error("The preferences store " + path_ + " cannot be read: " + error);
        std::string moveError;
        if (!MoveAside(moveError)) {
            // Left where it is: the session cannot tell what the file holds, so it saves nothing over it.
            Log::Error("The unreadable preferences store could not be moved aside: " + moveError);
            LeaveInPlace(error);
            return;
        }
        const std::string keptAs = fs::path(setAsidePath_).filename().string();
        Log::Error("The unreadable preferences store was kept as " + setAsidePath_ +
                   "; a fresh store is started");
        if (TryOpen(path_, error) == OpenResult::Ok) {
            onDisk_ = true;
            notice_ = Format(kNoticeSetAside, path_, keptAs);
            return;
        }
        CloseDatabase();
        Log::Error("A fresh preferences store " + path_ + " cannot be made: " + error +
                   "; this session keeps its preferences in memory only");
        OpenInMemory();
        notice_ = Format(kNoticeSetAsideNoFresh, path_, keptAs);
        return;
    }

    if (existed) {
        // A store that is there but cannot be opened now (it may not be read or written by this user,
        // the process has too many files open, another program locks it) may well hold the player's
        // game: it stays as it is, and the next start tries it again.
        LeaveInPlace(error);
        return;
    }
    Log::Error("The preferences store " + path_ + " cannot be made: " + error +
               "; this session keeps its preferences in memory only");
    OpenInMemory();
    notice_ = Format(kNoticeMemoryOnly, path_);
}

void SqlitePreferences::LeaveInPlace(const std::string& error) {
    Log::Error("The preferences store " + path_ + " is there but cannot be opened: " + error +
               "; it is left as it is, and this session keeps its preferences in memory only");
    OpenInMemory();
    notOpened_ = "the save store \"" + path_ + "\" is there but could not be opened (" + error + ")";
}

void SqlitePreferences::OpenInMemory() {
    std::string error;
    if (TryOpen(":memory:", error) != OpenResult::Ok) {
        Log::Error("Even an in-memory preferences store failed: " + error);
        CloseDatabase();
    }
}

SqlitePreferences::~SqlitePreferences() {
    if (db_ != nullptr && inTransaction_) {
        std::string error;
        if (!Exec("COMMIT", error))
            Log::Error("The preferences store could not be written at closing: " + error);
    }
    CloseDatabase();
}

SqlitePreferences::OpenResult SqlitePreferences::TryOpen(const std::string& target, std::string& error) {
    // Only a file that is plainly not a store of ours is set aside. A file that may not be opened, a
    // full disk, an input/output error or a lock leaves the file where it is, and the session runs in
    // memory instead.
    enum class Stage { Open, Read, Schema, Write };
    auto classify = [&](int code, Stage stage) {
        switch (code & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return OpenResult::Busy;
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
            case SQLITE_FORMAT:
                return OpenResult::NoStore;
            case SQLITE_ERROR:
            case SQLITE_SCHEMA:
                // A table of our name with other columns.
                return stage == Stage::Schema ? OpenResult::NoStore : OpenResult::Failed;
            default:
                return OpenResult::Failed;
        }
    };
    // SQLite's own words for a file it cannot open say nothing of why; the system's do.
    auto describe = [&](int code) {
        std::string text = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        int systemError = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
        if (systemError != 0) text += ": " + std::string(std::strerror(systemError));
        return text;
    };

    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(rc);
        return classify(rc, Stage::Open);
    }
    // SQLite opens a file it may not write read-only without a word; every save would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file may not be written";
        return OpenResult::Failed;
    }
    // Waits for a moment rather than failing while another connection briefly holds the lock.
    sqlite3_busy_timeout(db_, 3000);

    // Everything up to the pragmas below only reads, so a file that turns out to be someone else's
    // is set aside exactly as it was found.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return classify(rc, Stage::Read);
    }
    std::string verdict;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* line = sqlite3_column_text(check, 0);
        if (!verdict.empty()) verdict += "; ";
        verdict += line != nullptr ? reinterpret_cast<const char*>(line) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return classify(rc, Stage::Read);
    }
    if (verdict != "ok") {
        error = "integrity check failed: " + verdict;
        return OpenResult::NoStore;
    }

    sqlite3_stmt* exists = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'",
                            -1, &exists, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return classify(rc, Stage::Schema);
    }
    bool hasTable = sqlite3_step(exists) == SQLITE_ROW;
    sqlite3_finalize(exists);
    if (!hasTable &&
        !Exec("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)", error)) {
        return classify(sqlite3_errcode(db_), Stage::Schema);
    }
    const char* statements[] = {
        ("INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
         "excluded.value"),
        "SELECT value FROM preferences WHERE key = ?1",
        "DELETE FROM preferences WHERE key = ?1",
    };
    sqlite3_stmt** targets[] = {&set_, &get_, &delete_};
    for (size_t i = 0; i < 3; ++i) {
        rc = sqlite3_prepare_v2(db_, statements[i], -1, targets[i], nullptr);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return classify(rc, Stage::Schema);
        }
    }
    if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=FULL", error)) {
        int code = sqlite3_errcode(db_);
        error = describe(code);
        return classify(code, Stage::Write);
    }
    return OpenResult::Ok;
}

SqlitePreferences::OpenResult SqlitePreferences::TryOpenReadOnly(std::string& error) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, 3000);
    rc = sqlite3_prepare_v2(db_, "SELECT value FROM preferences WHERE key = ?1", -1, &get_, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

void SqlitePreferences::RefuseWrite() {
    // While another copy holds the data folder, the session's answer names the reason, once.
    if (!SessionSaves::MayWrite("the preferences store " + path_)) return;
    if (refusalLogged_) return;
    refusalLogged_ = true;
    Log::Error("The preferences store " + path_ +
               " is read-only in this copy of the game; nothing is written");
}

void SqlitePreferences::CloseDatabase() {
    for (sqlite3_stmt** statement : {&set_, &get_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
    inTransaction_ = false;
}

bool SqlitePreferences::MoveAside(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    if (!fs::exists(path_, code)) {
        error = "the file is missing";
        return false;
    }
    std::string base = path_ + SetAsideInfix + UtcStamp();
    std::string target = base;
    for (int n = 2; fs::exists(target, code) || fs::exists(target + "-wal", code); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path_, target, code);
    if (code) {
        error = code.message();
        return false;
    }
    setAsidePath_ = target;
    // The write-ahead log may hold the newest pages, so it travels with the file it belongs to.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path_ + suffix, code)) continue;
        fs::rename(path_ + suffix, target + suffix, code);
        if (code) Log::Error("Could not move " + path_ + suffix + " aside: " + code.message());
    }
    return true;
}

bool SqlitePreferences::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

bool SqlitePreferences::BeginIfNeeded() {
    if (db_ == nullptr) return false;
    if (inTransaction_) return true;
    std::string error;
    if (!Exec("BEGIN IMMEDIATE", error)) {
        Log::Error("The preferences store cannot start writing: " + error);
        return false;
    }
    inTransaction_ = true;
    return true;
}

void SqlitePreferences::LogSqlError(const std::string& what) {
    Log::Error("Preferences store: " + what + ": " + sqlite3_errmsg(db_));
    // Some failures roll the open transaction back; keep our flag in step with SQLite's.
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    if (readOnly_) {
        RefuseWrite();
        return;
    }
    if (!BeginIfNeeded()) return;
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(set_) != SQLITE_DONE) LogSqlError("could not store \"" + key + "\"");
    sqlite3_reset(set_);
    sqlite3_clear_bindings(set_);
}

PreferencesValue SqlitePreferences::Read(const std::string& key) {
    if (db_ == nullptr) return PreferencesValue::Failed("the save store " + path_ + " could not be opened");
    if (get_ == nullptr) return PreferencesValue::Missing();  // a read-only file not yet made by its owner
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    PreferencesValue found;
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        found = PreferencesValue::Found(
            std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(get_, 0))));
    } else if (rc != SQLITE_DONE) {
        found = PreferencesValue::Failed("the save store " + path_ + " could not be read (" +
                                         sqlite3_errmsg(db_) + ")");
        LogSqlError("could not read \"" + key + "\"");
    } else if (!notOpened_.empty()) {
        // Not set in this session: what the file left in place holds is not known.
        found = PreferencesValue::Failed(notOpened_);
    }
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return found;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) {
    PreferencesValue found = Read(key);
    return found.result == PreferencesValue::Result::Found ? std::move(found.value) : defaultValue;
}

bool SqlitePreferences::HasKey(const std::string& key) {
    return Read(key).result == PreferencesValue::Result::Found;
}

void SqlitePreferences::DeleteKey(const std::string& key) {
    if (readOnly_) {
        RefuseWrite();
        return;
    }
    if (!BeginIfNeeded()) return;
    sqlite3_reset(delete_);
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(delete_) != SQLITE_DONE) LogSqlError("could not delete \"" + key + "\"");
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
}

bool SqlitePreferences::Flush() {
    if (db_ == nullptr || readOnly_) return false;
    if (inTransaction_) {
        std::string error;
        if (!Exec("COMMIT", error)) {
            Log::Error("The preferences store could not be written: " + error);
            inTransaction_ = sqlite3_get_autocommit(db_) == 0;
            return false;
        }
        inTransaction_ = false;
    }
    // An in-memory fallback keeps the values for this session, but nothing is durable.
    return onDisk_;
}

std::vector<std::string> SqlitePreferences::KeysWithPrefix(const std::string& prefix) {
    std::vector<std::string> keys;
    if (db_ == nullptr || get_ == nullptr) return keys;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT key FROM preferences WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key",
                           -1, &list, nullptr) != SQLITE_OK) {
        LogSqlError("could not list the keys");
        return keys;
    }
    sqlite3_bind_text(list, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        keys.emplace_back(key != nullptr ? key : "", static_cast<size_t>(sqlite3_column_bytes(list, 0)));
    }
    if (rc != SQLITE_DONE) LogSqlError("could not list the keys");
    sqlite3_finalize(list);
    return keys;
}

std::vector<std::string> SqlitePreferences::SetAsideStores() const {
    namespace fs = std::filesystem;
    const fs::path store(path_);
    const std::string stem = store.filename().string() + SetAsideInfix;
    auto companion = [](const std::string& name) {
        for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
            if (name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        }
        return false;
    };
    const std::string thisOpening = fs::path(setAsidePath_).filename().string();
    std::vector<std::string> kept;
    std::error_code code;
    const fs::path folder = store.has_parent_path() ? store.parent_path() : fs::path(".");
    fs::directory_iterator entries(folder, code);
    for (; !code && entries != fs::directory_iterator(); entries.increment(code)) {
        const std::string name = entries->path().filename().string();
        // The write-ahead log and its index travel with the file they belong to; they are no store.
        if (name.rfind(stem, 0) != 0 || companion(name) || name == thisOpening) continue;
        kept.push_back(entries->path().string());
    }
    // The names end in the time they were set aside.
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::string SqlitePreferences::TakeNotice() {
    std::string notice;
    notice.swap(notice_);
    return notice;
}
