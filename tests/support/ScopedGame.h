#pragma once

#include <memory>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Kongregate.h"
#include "core/Leaderboards.h"
#include "core/LoadLevel.h"
#include "core/UpdateStats.h"
#include "tests/support/FakeAccount.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FakePreferences.h"
#include "tests/support/ProcessStatics.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiBase.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/restaurant/AreaRestaurants.h"

// A fresh game for one test: the process-wide statics of the shell, the frame driver, the screens (their
// mailboxes, timers and flags) and the web-portal bridge at their process-start values, an in-memory
// preferences store, a fake HTTP client and a fake game-services account. Everything is put back when it
// ends. What a test sets up before it (the ingredient catalogue, the screen hooks) is left alone.
//
// The time server's address is "http://time.test/", so a test answers the server-time request with
//     game.http->Reply("servertime.php", 200, "1700000000");
class ScopedGame {
public:
    ScopedGame() { ResetStatics(); }
    ~ScopedGame() { ResetStatics(); }
    ScopedGame(const ScopedGame&) = delete;
    ScopedGame& operator=(const ScopedGame&) = delete;

    // The game's statics at their process-start values (ProcessStatics::ResetGame), App::State a default
    // state whose player has no name yet (App::SaveGameState saves it only once a test gives it a
    // player), and the time server at "http://time.test/".
    static void ResetStatics() {
        ProcessStatics::ResetGame();
        UpdateStats::TimeServerUrl = "http://time.test/";
    }

    ScopedPreferences preferences;
    ScopedHttp scopedHttp;
    ScopedAccount scopedAccount;
    std::shared_ptr<FakePreferences>& store = preferences.store;
    std::shared_ptr<FakeHttp>& http = scopedHttp.http;
    std::shared_ptr<FakeAccount>& account = scopedAccount.account;
};
