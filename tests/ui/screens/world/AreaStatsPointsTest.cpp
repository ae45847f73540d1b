/*
 * Checks how the statistics screen fetches a player's Ombra points from a server and turns them
 * into medals. StatsScreen builds an online scene for one platform, opens the tab and runs
 * CheckPoints as a routine; the tests then read the requests the SaveServer received, the toast,
 * the info view and the shared App::State. Three tests go through the server, while the last calls
 * SetOmbraPoints directly and depends on the order of its steps, because a payment is measured
 * against what was paid before. The server has to be declared before the screen, which works on it
 * by reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Statistics.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/OnlineScene.h"
#include "ui/screens/world/AreaStats.h"

namespace {

using Names = std::vector<std::string>;
const std::string kNotLoggedIn = "You need to be logged in to be able to load online!";
// Ends in a line break because the reason for the failure follows on the next line of the same
// toast.
const std::string kFailed = "Failed to load points from server!\n";

// Keeps `s` declared before `stats`, so the tab is opened in a finished scene and the reference is
// released before the scene is destroyed.
struct StatsScreen {
    StatsScreen(SaveServer& server, std::shared_ptr<GameState> state, Platform platform,
                OnlineScene::Options options = {})
        : s(server, std::move(state), OnlineScene::Options::On(platform, options)) {
        stats = s.OpenTab<AreaStats>(Tabs::Stats, "StatsArea");
    }
    // Waits until the scene settles, so the caller can check the outcome at once. A failed
    // assertion leaves this method but not the calling test.
    void CheckPoints() {
        stats->StartRoutine(stats->CheckPoints());
        ASSERT_TRUE(s.Settle());
    }
    // The info view is the sign of a paid reward; points that pay nothing bring a toast instead.
    bool InfoShown() const { return s.scene.Active("Canvas/_BaseTools/InfoView"); }
    std::string Info(const std::string& text) const {
        return s.scene.kit.Get<Text>("Canvas/_BaseTools/InfoView/" + text)->GetText();
    }

    OnlineScene s;
    Ref<AreaStats> stats;
};

// Carries a different id for each of the three platforms, so a request built from the wrong
// identity shows up in the id the server receives.
std::shared_ptr<GameState> Player() {
    std::shared_ptr<GameState> state = NamedGame("Mira");
    state->SetKongUser(7, "Ann");
    state->SetSteamUser("76561198000000001", "Sten");
    state->SetAndroidId("g-9");
    return state;
}

}  // namespace

TEST(AreaStatsPoints, ThePointsAreAskedForByTheIdentityOfTheCurrentPlatform) {
    struct Case {
        Platform platform;
        SaveServer::Identity identity;
        std::string id;
        const char* script;
        Names fields;
    };
    const Case cases[] = {
        {Platform::Kongregate,
         SaveServer::Identity::Kong,
         "7",
         "kong_checkpoints.php",
         {"GameCode", "KongUserId"}},
        {Platform::Steam,
         SaveServer::Identity::Steam,
         "76561198000000001",
         "steam_checkpoints.php",
         {"GameCode", "SteamId"}},
        {Platform::Android,
         SaveServer::Identity::Android,
         "g-9",
         "android_checkpoints.php",
         {"GameCode", "AndroidId"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh server and scene for each case keep the count of one request below from
        // including an earlier case.
        SaveServer server;
        server.SetPoints(c.identity, c.id, 2500000);
        StatsScreen screen(server, Player(), c.platform);

        screen.CheckPoints();

        std::vector<SaveServer::Received> asked = screen.s.RequestsFor(c.script);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Path, std::string("/ombra/") + c.script);
        // The names are compared as an ordered list, so an extra, missing or reordered field
        // fails. The id has to be the last field, since the next check reads it with back().
        EXPECT_EQ(OnlineScene::FieldNames(asked[0]), c.fields);
        EXPECT_EQ(asked[0].Fields.back().second, c.id);
        EXPECT_EQ(App::State->Statistic->OmbraScore, CDouble(2500000));
        EXPECT_TRUE(screen.InfoShown());
    }
}

TEST(AreaStatsPoints, WithoutTheCurrentPlatformsIdentityNothingIsSent) {
    SaveServer server;
    std::shared_ptr<GameState> state = NamedGame("Mira");
    state->SetAndroidId("g-9");  // an identity, but not the portal's
    StatsScreen screen(server, state, Platform::Kongregate);
    screen.CheckPoints();
    EXPECT_EQ(screen.s.AwaitToast(), kNotLoggedIn);

    // Second round: now no identity is left at all, and the same toast is expected. Scene time
    // passes in between because both toasts carry the same text.
    App::State->AndroidId.clear();
    screen.s.scene.kit.RunFor(4);
    screen.CheckPoints();
    EXPECT_EQ(screen.s.AwaitToast(), kNotLoggedIn);
    EXPECT_TRUE(screen.s.RequestsFor("checkpoints.php").empty());
}

TEST(AreaStatsPoints, NoPointsAndEveryServerFaultChangeNothing) {
    struct Case {
        const char* name;
        SaveServer::Mode mode;
        bool refused;
        std::string toast;
    };
    const std::string unreachable =
        kFailed + "Could not reach the points server. Check your connection and try again.";
    const Case cases[] = {
        {"no points", SaveServer::Mode::Garbage, false,
         "There are no points in Ombra for your user available!"},
        {"refused connection", SaveServer::Mode::Normal, true, unreachable},
        {"500", SaveServer::Mode::Fail, false,
         kFailed + "Something went wrong on the points server (error 500). Please try again later."},
        {"no answer", SaveServer::Mode::Hang, false, unreachable},
        {"a reply that never ends", SaveServer::Mode::Endless, false, unreachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveServer server;
        StatsScreen screen(server, Player(), Platform::Android);
        // These two modes give no complete reply, so it is the time limit that ends the request
        // and brings the toast.
        if (c.mode == SaveServer::Mode::Hang || c.mode == SaveServer::Mode::Endless)
            screen.s.TimeOutRequestsAfter(1500);
        if (c.refused) screen.s.RefuseConnections();
        server.SetMode(c.mode);
        // Matters for the Garbage case, where the reply "0" stands for a user without points.
        server.SetGarbageText("0");

        // Started directly rather than through screen.CheckPoints(), which would also demand that
        // the scene settles; here the toast marks the end of the attempt.
        screen.stats->StartRoutine(screen.stats->CheckPoints());
        std::string toast = screen.s.AwaitToast();

        EXPECT_EQ(toast, c.toast);
        EXPECT_EQ(App::State->Statistic->OmbraScore, CDouble(0));
        EXPECT_EQ(App::State->Upgrades->CookingMedals, CDouble(0));
        EXPECT_FALSE(screen.InfoShown());
        server.SetMode(SaveServer::Mode::Normal);
    }
}

TEST(AreaStatsPoints, TheRewardPaysTheFirstPointsAndThenOnlyWhatTheirGrowthAddsOver) {
    SaveServer server;
    StatsScreen screen(server, Player(), Platform::Android);
    Statistics& stats = *App::State->Statistic;
    Upgrades& upgrades = *App::State->Upgrades;

    // The first points below a million: a magic token and 20 medals.
    screen.stats->SetOmbraPoints(500000);
    EXPECT_EQ(upgrades.MagicTokens, CDouble(1));
    EXPECT_EQ(upgrades.CookingMedals, CDouble(20));
    EXPECT_EQ(stats.OmbraMedalsReceived, CDouble(20));
    EXPECT_EQ(stats.OmbraScore, CDouble(500000));
    ASSERT_TRUE(screen.InfoShown());
    EXPECT_EQ(screen.Info("TextHeader"), "Hello Mira");
    EXPECT_EQ(
        screen.Info("Content"),
        "Thank you for playing Ombra.\n\nYou received one Magic Token and 20 Cooking Medals!\nYour Points "
        "are 500,000.");

    // More points, but their logarithm (log1.1 of 3 is 11.5) stays below the 20 medals paid.
    screen.stats->SetOmbraPoints(3000000);
    EXPECT_EQ(screen.s.AwaitToast(), "Thank you for playing Ombra.");
    EXPECT_EQ(upgrades.CookingMedals, CDouble(20));
    EXPECT_EQ(stats.OmbraScore, CDouble(3000000));

    // Growth beyond that pays the difference: log1.1 of 100 is 48.3, less the 20 paid.
    screen.s.scene.kit.RunFor(4);
    // Points count in millions here: 100000000 gives log1.1 of 100 = 48.318, and less the 20
    // medals already paid that leaves 28.318.
    const double reward = std::log(100.0) / std::log(1.1) - 20;
    screen.stats->SetOmbraPoints(100000000);
    EXPECT_EQ(upgrades.MagicTokens, CDouble(1));
    EXPECT_NEAR(stats.OmbraMedalsReceived.Value(), 20 + reward, 1e-9);
    // The balance grows by whole medals, 20 + 28 = 48, while OmbraMedalsReceived keeps the
    // fraction, 48.318. The next payment is measured against that exact figure.
    EXPECT_EQ(upgrades.CookingMedals, CDouble(48));
    EXPECT_EQ(screen.Info("Content"), "Thank you for playing Ombra.\n\nYou received " +
                                          CDouble(reward).GuiText() + " Cooking Medals!\nYour Points are " +
                                          CDouble(100000000).GuiText() + ".");

    // The same points again pay nothing and are kept.
    screen.s.scene.kit.RunFor(4);
    screen.stats->SetOmbraPoints(100000000);
    EXPECT_EQ(screen.s.AwaitToast(), "Thank you for playing Ombra.");
    EXPECT_NEAR(stats.OmbraMedalsReceived.Value(), 20 + reward, 1e-9);
}
