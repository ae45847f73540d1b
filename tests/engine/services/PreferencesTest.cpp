/*
 * Checks the process-wide Preferences over an exchangeable store: a fake for the length of a
 * scope, otherwise the SQLite file in the data folder. What is set in the fake does not reach the
 * disk store, which opens again by itself when used after Close().
 */
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Paths.h"
#include "engine/services/SqlitePreferences.h"
#include "tests/support/FakePreferences.h"

TEST(Preferences, UsesAnInstalledStoreAndReturnsToTheDiskStore) {
    Preferences::SetString("LastScene", "Main");
    ASSERT_TRUE(Preferences::Flush());
    {
        ScopedPreferences fake;
        EXPECT_FALSE(Preferences::HasKey("LastScene"));
        Preferences::SetString("LastScene", "Battle");
        fake.store->notice = "told once";
        EXPECT_TRUE(Preferences::Flush());
        EXPECT_EQ(fake.store->flushes, 1);
        EXPECT_EQ(Preferences::TakeNotice(), "told once");
        // Taking the notice clears it, so the player is not told twice.
        EXPECT_EQ(Preferences::TakeNotice(), "");
        EXPECT_EQ(fake.store->Values().at("LastScene"), "Battle");
    }
    EXPECT_EQ(Preferences::GetString("LastScene"), "Main");
    EXPECT_TRUE(std::filesystem::exists(Paths::DataDir() + "/" + SqlitePreferences::FileName));
}

TEST(Preferences, CloseWritesPendingValuesAndTheStoreReopensOnNextUse) {
    Preferences::SetString("AutoSave.txt", "pending at close");
    Preferences::Close();
    EXPECT_EQ(Preferences::GetString("AutoSave.txt"), "pending at close");
    // A delete is a pending change too: if Close() did not write it, the reopened store would
    // still have the value.
    Preferences::DeleteKey("AutoSave.txt");
    Preferences::Close();
    EXPECT_FALSE(Preferences::HasKey("AutoSave.txt"));
}
