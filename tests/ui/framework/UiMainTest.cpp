#include "ui/framework/UiMain.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Storage.h"
#include "engine/Node.h"
#include "model/progression/Cook.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"

namespace {

int Count(const LogCapture& log, const std::string& part) {
    int count = 0;
    for (const std::string& line : log.lines)
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

}  // namespace

TEST(UiMain, ALaterToastReplacesOneNotYetShown) {
    ScopedGame game;
    UiMain::Toast("first");
    UiMain::Toast("second");
    EXPECT_EQ(UiMain::ToastText, "second");
}

TEST(UiMain, InformationDialogsQueueFirstInFirstOutUnlessTheyReplaceTheQueue) {
    ScopedGame game;
    UiMain::ShowInfoDialog("A", "one");
    UiMain::ShowInfoDialog("B", "two");
    ASSERT_EQ(UiMain::InfoDialogs.size(), 2u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "A");
    EXPECT_EQ(UiMain::InfoDialogs.back().Text, "two");

    UiMain::ShowInfoDialog("C", "three", true);
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "C");
}

TEST(UiMain, TheMainScreenRunsStartUpPartOneOnlyForAPlayerWithoutName) {
    TestKit kit;
    ScopedGame game;
    LogCapture log;
    kit.engine.SetTargetFrameRate(60);
    kit.engine.SetVSyncCount(1);
    Node::Create("Main")->Add<UiMain>();
    kit.Frame();
    EXPECT_EQ(Count(log, "Init part 1"), 1);
    EXPECT_EQ(App::State->Player->Name(), "Default");
    EXPECT_EQ(kit.engine.TargetFrameRate(), 30);
    EXPECT_EQ(kit.engine.VSyncCount(), 0);

    // A reload of the main scene keeps the running game.
    App::State->Player->SetName("Named");
    Node::Create("MainAgain")->Add<UiMain>();
    kit.Frame();
    EXPECT_EQ(Count(log, "Init part 1"), 1);
    EXPECT_EQ(App::State->Player->Name(), "Named");
}
