#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameSetup.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "engine/Text.h"
#include "engine/services/Config.h"
#include "engine/services/CurlHttpClient.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "tests/support/SaveServer.h"
#include "tests/support/ShownText.h"
#include "tests/ui/framework/MainScene.h"

// A running game named `name`, rebuilt as start-up leaves it.
inline std::shared_ptr<GameState> NamedGame(const std::string& name) {
    auto state = std::make_shared<GameState>();
    state->NewGame(Gender::Female, name, std::make_shared<Avatar>());
    state->Init();
    return state;
}

// A running game on the phone, signed in to the game-services account `androidId`.
inline std::shared_ptr<GameState> PhoneGame(const std::string& name, const std::string& androidId) {
    std::shared_ptr<GameState> state = NamedGame(name);
    state->SetAndroidId(androidId);
    return state;
}

// The save string of a game named `name`, with `edit` applied first.
inline std::string SaveOf(const std::string& name, const std::function<void(GameState&)>& edit = {}) {
    std::shared_ptr<GameState> state = NamedGame(name);
    if (edit) edit(*state);
    return Storage::ToCompressedString(*state);
}

// The real main scene on a running game, on one platform, talking over real HTTP to a loopback save
// server: the time, save and points addresses and the game code all point at `server`. The phone's
// account is already signed in (so start-up asks for no online load) unless `signIn` lets start-up sign
// in and ask for it. The constructor waits until start-up has taken the server's time.
class OnlineScene {
public:
    struct Options {
        Platform platform = Platform::Android;
        bool signIn = false;
        HttpClientOptions http;
        // A new player's first start in a window: without a stored game, character selection opens.
        bool newPlayer = false;

        // `base` on `platform`.
        static Options On(Platform platform, Options base) {
            base.platform = platform;
            return base;
        }
    };

    OnlineScene(SaveServer& server, std::shared_ptr<GameState> state, Options options)
        : server(server),
          client(std::make_shared<CurlHttpClient>(options.http)),
          scene(std::move(state), [this, options] { Prepare(options); }) {
        EXPECT_TRUE(scene.loaded);
        // Start-up uses the server's time 3 s after its answer; longer frames get there sooner.
        EXPECT_TRUE(RunUntil([] { return UpdateStats::HasStartedOfflineCalc; }, 0.25));
    }
    OnlineScene(SaveServer& server, std::shared_ptr<GameState> state)
        : OnlineScene(server, std::move(state), Options()) {}
    ~OnlineScene() {
        if (refusing_ >= 0) close(refusing_);
    }
    OnlineScene(const OnlineScene&) = delete;
    OnlineScene& operator=(const OnlineScene&) = delete;

    // Points the save and points addresses at a port of 127.0.0.1 that refuses every connection (bound,
    // never listening), for as long as this scene lives.
    void RefuseConnections() {
        refusing_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(refusing_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(refusing_, reinterpret_cast<sockaddr*>(&address), &length);
        std::string base = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
        UiBase::BaseUrl = base + "games/kesh/php/";
        UiBase::BaseUrlOMBRA = base + "ombra/";
    }

    // Frames of `dt` seconds (with the replies they wait for) until `done` holds. While a request is on
    // its way the frames take no time: the loopback server answers in no game time, however long a
    // loaded machine makes it take, so the game's timers (the auto-save, the limit on the player's
    // requests, toasts, countdowns) read the same after a wait on every run. The limit only keeps a
    // broken game from hanging the test run: it is far above any time-out used here.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, double dt = 1.0 / 30) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return ::testing::AssertionFailure() << "timed out";
            scene.kit.Frame(client->PendingCount() > 0 ? 0 : dt);
            client->Wait(10);
        }
        return ::testing::AssertionSuccess();
    }
    // From here on a request gives up after `milliseconds`: for the cases where the server never
    // answers and the time-out is what is tested. Every other request keeps limits that a loaded
    // machine stays far below; those on their way are answered first.
    void TimeOutRequestsAfter(long milliseconds) {
        EXPECT_TRUE(Settle());
        HttpClientOptions options = client->Options();
        options.TotalTimeoutMs = milliseconds;
        client = std::make_shared<CurlHttpClient>(options);
        HttpClient::Install(client);
    }
    // Frames until every request has its answer and the routines that waited for them have run (and
    // the requests those started have theirs).
    ::testing::AssertionResult Settle() {
        do {
            ::testing::AssertionResult settled = RunUntil([this] { return client->PendingCount() == 0; });
            if (!settled) return settled;
            scene.kit.Frame();
            scene.kit.Frame();
        } while (client->PendingCount() > 0);
        return ::testing::AssertionSuccess();
    }
    // Frames until a toast shows; its text.
    std::string AwaitToast() {
        EXPECT_TRUE(RunUntil([this] { return !Toast().empty(); })) << "no toast";
        return Toast();
    }
    // Frames until a toast shows; what it shows, markup and all ("(styled)" when markup in it took
    // effect).
    std::string AwaitShownToast() {
        EXPECT_TRUE(RunUntil([this] { return !Toast().empty(); })) << "no toast";
        return ShownPlain(*scene.kit.Get<Text>("Canvas/_BaseTools/Toast/Text"));
    }
    // The text of the overlay's toast while it shows; "" when none does.
    std::string Toast() const {
        if (!scene.Active("Canvas/_BaseTools/Toast")) return "";
        return scene.kit.Get<Text>("Canvas/_BaseTools/Toast/Text")->GetText();
    }
    // The requests the server received for `script`, oldest first.
    std::vector<SaveServer::Received> RequestsFor(const std::string& script) const {
        std::vector<SaveServer::Received> found;
        for (const SaveServer::Received& request : server.Requests()) {
            if (request.Path.size() >= script.size() &&
                request.Path.compare(request.Path.size() - script.size(), script.size(), script) == 0)
                found.push_back(request);
        }
        return found;
    }
    // The names of a request's fields, in the order they arrived.
    static std::vector<std::string> FieldNames(const SaveServer::Received& request) {
        std::vector<std::string> names;
        for (const auto& field : request.Fields)
            names.push_back(field.first);
        return names;
    }
    // The value of a request's field; "" when it was not sent.
    static std::string Field(const SaveServer::Received& request, const std::string& name) {
        for (const auto& field : request.Fields) {
            if (field.first == name) return field.second;
        }
        return "";
    }
    // The game saved on this device under "AutoSave.txt"; none when nothing was saved.
    static std::shared_ptr<GameState> LocalSave() { return Storage::LoadGameState(Storage::AutoSave); }

    Ref<UiMain> Main() const { return scene.Main(); }
    // Opens `tab` with the tab bar's request and runs frames until its screen, the component `Screen` on
    // the tab area `area`, has started; the screen.
    template <class Screen>
    Ref<Screen> OpenTab(Tabs tab, const std::string& area) {
        UiMain::NextTab = tab;
        Ref<Screen> screen;
        EXPECT_TRUE(RunUntil([&] {
            NodeRef node = scene.Find("Canvas/" + area);
            screen = node ? node->Get<Screen>() : Ref<Screen>();
            return screen && screen->Started();
        }));
        return screen;
    }

    SaveServer& server;
    std::shared_ptr<CurlHttpClient> client;
    MainScene scene;

private:
    int refusing_ = -1;

    void Prepare(const Options& options) {
        HttpClient::Install(client);
        server.SetTime(1700000000);
        Config config = server.MakeConfig();
        config.Platform = ToString(options.platform);
        GameSetup::ApplyConfig(config);
        scene.game.account->userId = "g-phone-1";
        scene.game.account->signedIn = !options.signIn;
        App::NewPlayerChoosesCook = options.newPlayer;
    }
};
