/*
 * Runs a second process beside the test to check that one process at a time holds a data folder
 * and that a refused one leaves the stored preferences alone. The lock's state belongs to the
 * process, so the tests fork: the child takes the folder and reports through its exit status or a
 * pipe. The lock, the session saves and the preferences are process-wide, so the fixture releases
 * them after each test before the next one starts.
 */
#include "engine/services/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/services/SessionSaves.h"
#include "engine/services/SqlitePreferences.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// What DataFolderLock::Take(folder) finds in a process of its own, as a second copy of the game would.
DataFolderLock::State TakeInAnotherProcess(const std::string& folder) {
    pid_t child = fork();
    // _exit() ends the child without running the teardown, static destructors or stdio flushes it
    // inherited from the parent. The state travels as the exit status, so its value must fit in 0
    // to 255.
    if (child == 0) _exit(static_cast<int>(DataFolderLock::Take(folder)));
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status and reads as NotTaken, which fails a test
    // expecting Held or Refused.
    return WIFEXITED(status) ? static_cast<DataFolderLock::State>(WEXITSTATUS(status))
                             : DataFolderLock::State::NotTaken;
}

class DataFolderLockTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart, and remove_all clears what
        // an interrupted run left behind.
        folder = Paths::DataDir() + "/lock-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
    }
    void TearDown() override {
        // Comes before remove_all, so the folder is not deleted while this process still holds it.
        DataFolderLock::Release();
        // A refused copy's writers logged why they wrote nothing, once per session.
        SessionSaves::Release();
        Preferences::Close();
        fs::remove_all(folder);
    }
    std::string folder;
};

}  // namespace

TEST_F(DataFolderLockTest, OneCopyHoldsTheFolderAndASecondIsRefusedUntilTheFirstLetsGo) {
    EXPECT_EQ(DataFolderLock::Current(), DataFolderLock::State::NotTaken);
    EXPECT_FALSE(DataFolderLock::Refused()) << "a process that never takes it is refused nothing";

    ASSERT_EQ(DataFolderLock::Take(folder), DataFolderLock::State::Held);
    EXPECT_TRUE(fs::exists(folder + "/" + DataFolderLock::FileName));
    {
        LogCapture log;
        EXPECT_EQ(TakeInAnotherProcess(folder), DataFolderLock::State::Refused);
    }
    EXPECT_EQ(TakeInAnotherProcess(Paths::DataDir() + "/lock-elsewhere"), DataFolderLock::State::Held)
        << "another folder is another player's";

    DataFolderLock::Release();
    EXPECT_EQ(DataFolderLock::Current(), DataFolderLock::State::NotTaken);
    // Held in a new process shows that Release() freed the folder itself and did not merely reset
    // this process's state.
    EXPECT_EQ(TakeInAnotherProcess(folder), DataFolderLock::State::Held);
    fs::remove_all(Paths::DataDir() + "/lock-elsewhere");
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeLockedRunsAsBeforeAndRefusesNothing) {
    // Creates just the parent, so the path itself can become a plain file. No lock file can be
    // made beneath a file, even by root, whom folder permissions would not stop.
    fs::create_directories(fs::path(folder).parent_path());
    std::ofstream(folder) << "a file where the folder should be";
    LogCapture log;
    EXPECT_EQ(DataFolderLock::Take(folder), DataFolderLock::State::Unknown);
    EXPECT_FALSE(DataFolderLock::Refused());
    EXPECT_TRUE(log.Contains(folder));
}

// A copy refused the folder opens the preferences store read-only: it reads the stored game and writes
// nothing into it, whatever it does; and the player is told why once.
TEST_F(DataFolderLockTest, ARefusedCopyReadsThePreferencesStoreAndWritesNothing) {
    const std::string store = Paths::DataDir() + "/" + SqlitePreferences::FileName;
    {
        // The block ends before the fork, so the child does not inherit this SQLite connection.
        SqlitePreferences owner(store);
        owner.SetString("AutoSave.txt", "the other copy's game");
        ASSERT_TRUE(owner.Flush());
    }
    // The other copy holds the folder while this one runs.
    int toChild[2];
    int fromChild[2];
    // Two pipes fix the order of both processes: the child reports one byte after trying the lock,
    // then blocks in read() and so keeps the folder until the parent has finished its checks.
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    pid_t child = fork();
    if (child == 0) {
        char byte = DataFolderLock::Take(Paths::DataDir()) == DataFolderLock::State::Held ? 'y' : 'n';
        (void)!write(fromChild[1], &byte, 1);
        (void)!read(toChild[0], &byte, 1);
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(fromChild[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

    LogCapture log;
    // A store left open by an earlier test would keep the mode it was opened with, so it is closed
    // and the first GetString() opens it anew after the refusal.
    Preferences::Close();
    EXPECT_EQ(DataFolderLock::Take(Paths::DataDir()), DataFolderLock::State::Refused);
    EXPECT_EQ(Preferences::GetString("AutoSave.txt"), "the other copy's game");
    // The set and the delete both aim at the stored key, so either one reaching the disk would
    // show in the last check.
    Preferences::SetString("AutoSave.txt", "this copy's game");
    Preferences::DeleteKey("AutoSave.txt");
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_NE(Preferences::TakeNotice().find("Another copy of the game is running"), std::string::npos);
    // Closing normally writes pending values, so it is done while the child still holds the
    // folder, to show that it writes nothing here either.
    Preferences::Close();

    // The value of the byte does not matter: its arrival ends the child's read(), and waiting for
    // the exit makes sure the folder is free again.
    char go = 'x';
    (void)!write(toChild[1], &go, 1);
    waitpid(child, nullptr, 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        close(fd);
    // A separate store object reads the file itself, not something Preferences may still have in
    // memory.
    SqlitePreferences again(store);
    EXPECT_EQ(again.GetString("AutoSave.txt", ""), "the other copy's game");
}
