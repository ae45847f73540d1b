/*
 * Checks when a session may write saves, and that a refusal is explained in the log once instead
 * of at every attempt. A refusal has two sources: a reason given to Hold, and a data folder whose
 * lock was refused to this process. Both are kept in state shared by the whole process, so the
 * fixture releases them after each test. The second test plays the other copy itself, with its own
 * lock on the same file.
 */
#include "engine/services/SessionSaves.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Paths.h"
#include "engine/services/DataFolderLock.h"
#include "tests/support/LogCapture.h"

namespace {

// Counts the lines instead of asking whether one exists, since a reason logged at each refused
// write would pass a plain search.
long LinesNaming(const LogCapture& log, const std::string& part) {
    return std::count_if(log.lines.begin(), log.lines.end(),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

class SessionSavesTest : public testing::Test {
protected:
    void TearDown() override {
        SessionSaves::Release();
        DataFolderLock::Release();
        if (otherCopy >= 0) ::close(otherCopy);
    }

    // Another running copy of the game holds `folder`: its lock is taken through another open file.
    void AnotherCopyHolds(const std::string& folder) {
        std::filesystem::create_directories(folder);
        // flock belongs to the open file, not to the process, so this separate open conflicts with
        // the lock DataFolderLock asks for although one process makes both.
        otherCopy =
            ::open((folder + "/" + DataFolderLock::FileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(otherCopy, 0);
        ASSERT_EQ(::flock(otherCopy, LOCK_EX | LOCK_NB), 0);
    }

    int otherCopy = -1;
};

}  // namespace

TEST_F(SessionSavesTest, ASessionSavesUntilItIsHeldAndThenSaysWhyOnce) {
    LogCapture log;
    EXPECT_TRUE(SessionSaves::Allowed());
    EXPECT_TRUE(SessionSaves::MayWrite("the save AutoSave.txt"));
    EXPECT_TRUE(log.lines.empty());

    SessionSaves::Hold("Your saved game is there but could not be read.");
    EXPECT_FALSE(SessionSaves::Allowed());
    EXPECT_EQ(SessionSaves::Reason(), "Your saved game is there but could not be read.");
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(SessionSaves::MayWrite("the save AutoSave.txt"));
        EXPECT_FALSE(SessionSaves::MayWrite("the online save"));
    }
    EXPECT_EQ(LinesNaming(log, "could not be read"), 1);

    // A new reason replaces the old one, and is logged once too.
    SessionSaves::Hold("Your saved game could not be copied aside.");
    // Giving the same reason again must not count as a new one, or the log would name it twice.
    SessionSaves::Hold("Your saved game could not be copied aside.");
    EXPECT_FALSE(SessionSaves::MayWrite("the save AutoSave.txt"));
    EXPECT_EQ(SessionSaves::Reason(), "Your saved game could not be copied aside.");
    EXPECT_EQ(LinesNaming(log, "copied aside"), 1);
}

TEST_F(SessionSavesTest, WhileAnotherCopyHoldsTheDataFolderNothingIsSaved) {
    const std::string folder = Paths::DataDir() + "/saves-another-copy";
    AnotherCopyHolds(folder);
    ASSERT_EQ(DataFolderLock::Take(folder), DataFolderLock::State::Refused);

    LogCapture log;
    EXPECT_EQ(SessionSaves::Reason(), SessionSaves::AnotherCopy);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(SessionSaves::MayWrite("the save AutoSave.txt"));
    EXPECT_EQ(LinesNaming(log, SessionSaves::AnotherCopy), 1);

    // A reason of the session's own comes first.
    SessionSaves::Hold("Your saved game is there but could not be read.");
    EXPECT_EQ(SessionSaves::Reason(), "Your saved game is there but could not be read.");

    SessionSaves::Release();
    // otherCopy still has its lock here: saving is allowed again because the refusal is forgotten,
    // not because the folder came free.
    DataFolderLock::Release();
    EXPECT_TRUE(SessionSaves::Allowed());
    std::filesystem::remove_all(folder);
}
