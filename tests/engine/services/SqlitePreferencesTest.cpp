/*
 * Runs the SQLite-backed key and value store against real files and checks that a player's save is
 * neither lost nor mistaken for missing. The tests write through one store, close it or have its
 * process killed, and read the result through a second store at the same path. Others spoil, lock
 * or hide the file between the two. Damaged files must be moved aside and replaced, while files
 * that merely cannot be opened must stay untouched. Each test works in its own folder, and a store
 * has to be destroyed before a reopening can prove anything about closing.
 */
#include "engine/services/SqlitePreferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>

#include "engine/Paths.h"
#include "tests/support/FileFaults.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that the comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

// A save-sized value: several hundred kilobytes of Base64-like text.
std::string BigValue(size_t size, char salt) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string value(size, 'A');
    // The step of 7 shares no factor with 64, so all 64 characters appear before the pattern
    // repeats, and the salt shifts where it starts. With salt 'q' (113) the indices are 113 % 64 =
    // 49, 120 % 64 = 56 and 127 % 64 = 63, which gives "x4/".
    for (size_t i = 0; i < size; ++i)
        value[i] = alphabet[(i * 7 + static_cast<size_t>(salt)) % 64];
    return value;
}

class SqlitePreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        folder = Paths::DataDir() + "/prefs-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that was cut off may have left its folder behind. It is removed and not created
        // again: making the folder is left to the store, and a test that writes files before
        // opening one creates it itself.
        fs::remove_all(folder);
        path = folder + "/" + SqlitePreferences::FileName;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Every file in the test's folder but the live store and its companions.
    std::vector<std::string> SetAsideFiles() const {
        std::vector<std::string> found;
        // The folder must exist by now, as the iterator throws on a missing one. Its order is
        // unspecified, so callers must not rely on which file comes first.
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            if (name.find(".unreadable-") != std::string::npos) found.push_back(entry.path().string());
        }
        return found;
    }

    std::string folder;
    std::string path;
};

}  // namespace

TEST_F(SqlitePreferencesTest, StoresReadsAndDeletesStrings) {
    SqlitePreferences store(path);
    EXPECT_TRUE(store.IsOnDisk());
    EXPECT_FALSE(store.HasKey("LastScene"));
    EXPECT_EQ(store.GetString("LastScene", "none"), "none");

    store.SetString("LastScene", "Main");
    store.SetString("LastScene", "Battle");
    // An empty key is a key like any other, and an empty value is a stored value: "Empty" must
    // read back as "" and not as the caller's default.
    store.SetString("", "empty key");
    store.SetString("Empty", "");
    EXPECT_EQ(store.GetString("LastScene", "none"), "Battle");
    EXPECT_EQ(store.GetString("", "x"), "empty key");
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "default"), "");

    store.DeleteKey("LastScene");
    // Deleting a key that does not exist is no error, and it must not spoil the flush that
    // follows.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("LastScene"));
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.Flush());  // nothing pending is fine too
    EXPECT_EQ(store.TakeNotice(), "");
}

TEST_F(SqlitePreferencesTest, KeepsLargeValuesAcrossReopening) {
    std::string save = BigValue(700 * 1024, 'q');
    // The quotes and the non-ASCII letters would come back changed, or break the statement, if
    // values were pasted into SQL text or converted on the way.
    std::string text = "Zutaten: Käse, ß; \"quotes\" & 'apostrophes'";
    {
        SqlitePreferences store(path);
        store.SetString("AutoSave.txt", save);
        store.SetString("ManualSave.txt", text);
        ASSERT_TRUE(store.Flush());
    }
    SqlitePreferences reopened(path);
    EXPECT_EQ(reopened.GetString("AutoSave.txt", ""), save);
    EXPECT_EQ(reopened.GetString("ManualSave.txt", ""), text);
}

TEST_F(SqlitePreferencesTest, ClosingWritesValuesThatWereNeverFlushed) {
    {
        SqlitePreferences store(path);
        // No Flush follows: the end of the block destroys the store, and that alone has to write
        // the pending value.
        store.SetString("AutoSave.txt", "at quit");
    }
    SqlitePreferences reopened(path);
    EXPECT_EQ(reopened.GetString("AutoSave.txt", ""), "at quit");
}

TEST_F(SqlitePreferencesTest, AFlushedValueSurvivesTheProcessBeingKilled) {
    std::string flushed = BigValue(400 * 1024, 'f');
    {
        SqlitePreferences store(path);
        // With an older value on disk first, finding the new one later proves that the child's
        // flush replaced it, and not just that some value survived.
        store.SetString("AutoSave.txt", "older save");
        ASSERT_TRUE(store.Flush());
    }

    // The child can report only one character, so it sends back whether its flush worked. An empty
    // result means that it did not end by the kill, and then the checks below would prove nothing.
    const std::optional<char> flushedInChild = RunUntilKilled([&] {
        // Never closed: the kill ends it with its values pending.
        auto* store = new SqlitePreferences(path);
        store->SetString("AutoSave.txt", flushed);
        const char status = store->Flush() ? 0 : 1;
        // Left pending on purpose: the kill must not damage what was flushed before it.
        store->SetString("AutoSave.txt", "unflushed");
        store->SetString("Pending", BigValue(300 * 1024, 'p'));
        return status;
    });
    ASSERT_TRUE(flushedInChild) << "the child was not killed";
    EXPECT_EQ(*flushedInChild, 0) << "the child could not flush";

    LogCapture log;
    SqlitePreferences reopened(path);
    EXPECT_TRUE(reopened.IsOnDisk());
    EXPECT_EQ(reopened.GetString("AutoSave.txt", ""), flushed);
    // The large pending value was never flushed, so it must be absent as a whole. The reopened
    // store must also find nothing to repair: no notice and no file set aside.
    EXPECT_FALSE(reopened.HasKey("Pending"));
    EXPECT_EQ(reopened.TakeNotice(), "");
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(SqlitePreferencesTest, AnUnreadableFileIsSetAsideAndAFreshStoreStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    // Four ways for a file to be no usable store. They fail at different depths, from a file
    // without an SQLite header to a sound database whose table has the wrong columns.
    const Case cases[] = {
        {"not a database", [](const std::string& file) { WriteFile(file, "this is not an SQLite file\n"); }},
        {"cut short",
         [](const std::string& file) {
             {
                 SqlitePreferences store(file);
                 for (int i = 0; i < 20; ++i)
                     store.SetString("key" + std::to_string(i), BigValue(20000, 'c'));
                 store.Flush();
             }
             // The inner block has closed the store, so the file is complete before it is cut.
             // Twenty values of 20000 characters make at least 400000 bytes, so the third that is
             // kept still begins with a valid header, and only the later pages are missing.
             std::string bytes = ReadFile(file);
             WriteFile(file, bytes.substr(0, bytes.size() / 3));
         }},
        {"a foreign table of the same name",
         [](const std::string& file) {
             // This file opens without an error, since it is a proper database. Only its
             // preferences table gives it away, because it lacks the key and value columns.
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, size INTEGER)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
        {"a folder in its place", [](const std::string& file) { fs::create_directories(file + "/inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder, or the count of exactly one file set aside would
        // include those of the cases before.
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.spoil(path);
        // Stays empty for the folder case, which has no bytes to compare, and so switches off the
        // content check below.
        std::string before = fs::is_regular_file(path) ? ReadFile(path) : "";

        LogCapture log;
        {
            SqlitePreferences store(path);
            EXPECT_TRUE(store.IsOnDisk());
            EXPECT_TRUE(log.Contains("cannot be read"));
            ASSERT_FALSE(store.SetAsidePath().empty());
            EXPECT_TRUE(fs::exists(store.SetAsidePath()));
            if (!before.empty()) {
                EXPECT_EQ(ReadFile(store.SetAsidePath()), before);
            }
            EXPECT_EQ(SetAsideFiles().size(), 1u);

            std::string notice = store.TakeNotice();
            EXPECT_NE(notice.find("fresh store"), std::string::npos) << notice;
            // The notice has to name the file, so that the player can find what was set aside.
            EXPECT_NE(notice.find(fs::path(store.SetAsidePath()).filename().string()), std::string::npos);
            EXPECT_EQ(store.TakeNotice(), "");  // told once

            // The file that was cut short did hold "key1". The fresh store must start empty and
            // not with remains of the old one.
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetString("AutoSave.txt", "fresh");
            EXPECT_TRUE(store.Flush());
        }
        SqlitePreferences reopened(path);
        EXPECT_EQ(reopened.GetString("AutoSave.txt", ""), "fresh");
        // The replacement is a healthy store, so the next opening has nothing to tell.
        EXPECT_EQ(reopened.TakeNotice(), "");
    }
}

TEST_F(SqlitePreferencesTest, SettingAsideTwiceKeepsBothOldFiles) {
    fs::create_directories(folder);
    WriteFile(path, "first damaged file");
    { SqlitePreferences store(path); }
    // The first opening left a fresh, valid store at the path, and this overwrites it. The two
    // openings follow each other closely, so the names of the files set aside must differ even
    // then, or the second would replace the first.
    WriteFile(path, "second damaged file");
    SqlitePreferences store(path);
    std::vector<std::string> kept = SetAsideFiles();
    ASSERT_EQ(kept.size(), 2u);
    // A set, because the folder listing may return the two files in either order.
    std::set<std::string> contents = {ReadFile(kept[0]), ReadFile(kept[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first damaged file", "second damaged file"}));
}

// What earlier openings set aside is listed for the start that finds no save: the files themselves,
// oldest first, without the companions that travelled with them and without other files beside the
// store; the one this opening set aside is told of by its notice instead.
TEST_F(SqlitePreferencesTest, TheStoresSetAsideAtEarlierOpeningsAreListedOldestFirst) {
    fs::create_directories(folder);
    WriteFile(path, "first damaged file");
    { SqlitePreferences store(path); }
    ASSERT_EQ(SetAsideFiles().size(), 1u);
    const std::string first = SetAsideFiles()[0];
    // Four decoys follow. Two are companions of a real set-aside file, one carries the same infix
    // but belongs to a store of another name, and one sits beside the store without the infix.
    WriteFile(first + "-wal", "its log");
    WriteFile(first + "-shm", "its index");
    WriteFile(folder + "/other.sqlite3" + SqlitePreferences::SetAsideInfix + "20200101-000000", "not ours");
    WriteFile(path + ".backup", "the player's own copy");

    WriteFile(path, "second damaged file");
    std::string second;
    {
        SqlitePreferences store(path);
        second = store.SetAsidePath();
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(store.SetAsideStores(), std::vector<std::string>{first});
    }
    // This opening finds a healthy store and sets nothing aside, so the second file now counts as
    // an earlier one and joins the list after the first.
    SqlitePreferences store(path);
    EXPECT_TRUE(store.SetAsidePath().empty());
    EXPECT_EQ(store.SetAsideStores(), (std::vector<std::string>{first, second}));
}

TEST_F(SqlitePreferencesTest, WithoutAUsableFolderTheSessionRunsInMemory) {
    fs::create_directories(folder);
    WriteFile(folder + "/plain-file", "x");
    LogCapture log;
    // The path leads through a regular file, so no folder can be made there, whatever rights the
    // user running the test has.
    SqlitePreferences store(folder + "/plain-file/" + SqlitePreferences::FileName);
    EXPECT_FALSE(store.IsOnDisk());
    EXPECT_TRUE(log.Contains("in memory only"));
    store.SetString("AutoSave.txt", "kept for this session");
    EXPECT_EQ(store.GetString("AutoSave.txt", ""), "kept for this session");
    EXPECT_FALSE(store.Flush());  // nothing is durable, and the caller may want to know
    // The player is told once that nothing will last, although reading and writing appear to work
    // for the whole session.
    EXPECT_NE(store.TakeNotice().find("cannot be stored"), std::string::npos);
    EXPECT_EQ(store.TakeNotice(), "");
    EXPECT_EQ(ReadFile(folder + "/plain-file"), "x");
}

TEST_F(SqlitePreferencesTest, AStoreLockedByAnotherProgramIsLeftAlone) {
    {
        SqlitePreferences store(path);
        store.SetString("AutoSave.txt", "theirs");
        ASSERT_TRUE(store.Flush());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In WAL mode a writer does not keep readers out. The exclusive locking mode does, so the
    // store opened below can neither read nor write. The update sets the value that is already
    // there, which leaves the last check of this test independent of whether it was committed.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE preferences SET value = 'theirs' WHERE key = 'AutoSave.txt'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        SqlitePreferences store(path);
        EXPECT_FALSE(store.IsOnDisk());
        EXPECT_TRUE(log.Contains("locked"));
        EXPECT_TRUE(store.SetAsidePath().empty());
        // A locked file is not a damaged one. Moving it aside would take the store away from the
        // program that is using it.
        EXPECT_TRUE(SetAsideFiles().empty());
        EXPECT_TRUE(store.LeftInPlace());
        // The key does exist in the locked file, so answering that it is missing would be wrong.
        // The read has to fail instead.
        EXPECT_EQ(store.Read("AutoSave.txt").result, PreferencesValue::Result::Failed);
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SqlitePreferences again(path);
    EXPECT_EQ(again.GetString("AutoSave.txt", ""), "theirs");
}

// Read-only, the store reads what another copy of the game keeps writing, and writes nothing itself.
TEST_F(SqlitePreferencesTest, ReadOnlyItReadsTheFileAndWritesNothing) {
    // The owner stays open through the whole test, so both stores use the file at the same time.
    SqlitePreferences owner(path);
    owner.SetString("AutoSave.txt", "theirs");
    ASSERT_TRUE(owner.Flush());

    LogCapture log;
    SqlitePreferences store(path, SqlitePreferences::Access::ReadOnly);
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_FALSE(store.IsOnDisk());
    EXPECT_EQ(store.GetString("AutoSave.txt", ""), "theirs");
    // These changes are dropped and not even kept for the session, unlike in a store that fell
    // back to memory: the reads below still show the owner's value, and LastScene stays unknown.
    store.SetString("AutoSave.txt", "mine");
    store.SetString("LastScene", "Main");
    store.DeleteKey("AutoSave.txt");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetString("AutoSave.txt", ""), "theirs");
    EXPECT_FALSE(store.HasKey("LastScene"));

    owner.SetString("AutoSave.txt", "theirs, later");
    ASSERT_TRUE(owner.Flush());
    // The read-only store was opened before this change, so it must go back to the file for each
    // read and not answer from what it saw at opening.
    EXPECT_EQ(store.GetString("AutoSave.txt", ""), "theirs, later");
    EXPECT_NE(store.TakeNotice().find("Another copy"), std::string::npos);
    EXPECT_EQ(owner.GetString("LastScene", "none"), "none");

    // A file that is not there is not made, nor one that is not a store set aside.
    const std::string other = folder + "/other.sqlite3";
    SqlitePreferences none(other, SqlitePreferences::Access::ReadOnly);
    EXPECT_FALSE(none.HasKey("AutoSave.txt"));
    EXPECT_FALSE(fs::exists(other));
    WriteFile(other, "not a database");
    SqlitePreferences garbage(other, SqlitePreferences::Access::ReadOnly);
    EXPECT_FALSE(garbage.HasKey("AutoSave.txt"));
    EXPECT_EQ(ReadFile(other), "not a database");
    EXPECT_TRUE(SetAsideFiles().empty());
}

// A read that fails is a failure, not a key that is not there: start-up would otherwise take a save it
// cannot read for no save, start afresh and save over it.
TEST_F(SqlitePreferencesTest, AReadThatFailsIsAFailureAndNotAMissingKey) {
    {
        SqlitePreferences store(path);
        store.SetString("AutoSave.txt", "the game");
        ASSERT_TRUE(store.Flush());
    }
    SqlitePreferences store(path);
    // This read succeeds on the same connection that fails later, which shows that the damage
    // below causes the failure and not the opening.
    ASSERT_EQ(store.Read("AutoSave.txt").value, "the game");
    // The disk goes bad under the running game: another connection's checkpoint makes it read the file
    // again, whose pages past the schema are garbage now.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const std::string good = ReadFile(path);
    // Makes sure that there is something to damage: at least 12288 bytes, which is the first page
    // of 4096 and two more.
    ASSERT_GE(good.size(), 3u * 4096u);
    std::string bad = good;
    // The first 4096 bytes stay, so the schema can still be read and the failure appears only when
    // the rows are looked up.
    std::fill(bad.begin() + 4096, bad.end(), '\xff');
    WriteFile(path, bad);

    LogCapture log;
    PreferencesValue read = store.Read("AutoSave.txt");
    EXPECT_EQ(read.result, PreferencesValue::Result::Failed);
    EXPECT_FALSE(read.error.empty());
    EXPECT_TRUE(log.Contains("could not read"));
    // Even a key that was never stored fails, since the damaged pages cannot show that it is
    // absent.
    EXPECT_EQ(store.Read("no such key").result, PreferencesValue::Result::Failed);
    // HasKey and GetString have no way to report a failure, so they answer as for a missing key. A
    // caller that must tell the two apart has to use Read.
    EXPECT_FALSE(store.HasKey("AutoSave.txt"));
    EXPECT_EQ(store.GetString("AutoSave.txt", "default"), "default");
}

// A file that is there but cannot be opened now may hold the player's game: it stays as it is, and
// every value this session did not set reads as a failure that names the file, not as a missing key.
// The next store at the path, once the cause is gone, reads it.
TEST_F(SqlitePreferencesTest, AFileThatCannotBeOpenedIsLeftAsItIsAndReadsAsAFailure) {
    struct Case {
        const char* name;
        mode_t mode;
        bool exhausted;  // the process has too many files open while the store opens
    };
    // The second case can still be read, but a store that may write needs both rights, so it is
    // left in place like the others. In the third the rights are fine, and only the process has
    // run out of descriptors.
    const Case cases[] = {
        {"this user may not read it", 0000, false},
        {"this user may not write it", 0444, false},
        {"too many files are open", 0644, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        {
            SqlitePreferences store(path);
            store.SetString("AutoSave.txt", "the player's game");
            ASSERT_TRUE(store.Flush());
        }
        const std::string before = ReadFile(path);
        ::chmod(path.c_str(), c.mode);
        {
            LogCapture log;
            FileRightsEnforced rights;
            std::unique_ptr<FileDescriptorsExhausted> exhausted;
            if (c.exhausted) exhausted = std::make_unique<FileDescriptorsExhausted>();
            SqlitePreferences store(path);
            // Descriptors are available again from here on, yet the store must keep reporting the
            // failure from its opening. The checks below would otherwise lack descriptors
            // themselves.
            exhausted.reset();
            EXPECT_FALSE(store.IsOnDisk());
            EXPECT_TRUE(store.LeftInPlace());
            EXPECT_TRUE(store.SetAsidePath().empty());
            EXPECT_TRUE(log.Contains("is there but cannot be opened"));
            PreferencesValue read = store.Read("AutoSave.txt");
            EXPECT_EQ(read.result, PreferencesValue::Result::Failed);
            EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
            store.SetString("LastScene", "Main");
            // A value set in this session is served from memory, while the keys it did not set
            // keep failing. The flush still reports false, because nothing reaches the disk.
            EXPECT_EQ(store.GetString("LastScene", ""), "Main");
            EXPECT_FALSE(store.Flush());
            EXPECT_EQ(store.TakeNotice(), "") << "the game tells of the save it cannot read";
        }
        ::chmod(path.c_str(), 0644);
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_TRUE(SetAsideFiles().empty());
        SqlitePreferences again(path);
        EXPECT_TRUE(again.IsOnDisk());
        EXPECT_EQ(again.GetString("AutoSave.txt", ""), "the player's game");
        // What was set while the file could not be opened lived in memory only, and it must not
        // turn up in the file later.
        EXPECT_FALSE(again.HasKey("LastScene"));
    }
}

TEST_F(SqlitePreferencesTest, ListsTheKeysThatStartWithAPrefix) {
    SqlitePreferences store(path);
    // The near misses catch loose matching: "AutoSave_txt" would pass if the dot stood for any
    // character, and "autosave" if case were ignored, as LIKE does by default. Number 2 is stored
    // before number 1, so the expected list also proves the sorting.
    for (const char* key : {"AutoSave.txt.unreadable-2", "AutoSave.txt", "AutoSave.txt.unreadable-1",
                            "AutoSave_txt.unreadable-3", "autosave.txt.unreadable-4", "LastScene"})
        store.SetString(key, "x");
    EXPECT_EQ(store.KeysWithPrefix("AutoSave.txt.unreadable-"),
              (std::vector<std::string>{"AutoSave.txt.unreadable-1", "AutoSave.txt.unreadable-2"}));
    EXPECT_TRUE(store.KeysWithPrefix("nothing").empty());
}
