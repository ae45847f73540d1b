#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Platform.h"

#include "engine/Text.h"
#include "ui/framework/TabScreen.h"

class GameState;
struct Lookup;

// The info screen: the settings, the patch notes, saves on the device and online, the save transfer to
// another platform, the legal texts and credits, the feedback mail with the hidden test-mode entry, the
// links and the reset. Show asks for its rebuild (see TabScreen); the panel has no refresh of its own.
class AreaInfo : public TabScreen<AreaInfo> {
public:
    // The version line of a game in test mode, and of every other game.
    static inline const std::string TestModeVersion =
        "Version: 0.9.1022 - TestMode, 50 x speed, no highscores";
    static inline const std::string Version = "Velmora - Version: 0.9.1022 - Date: 2019-06-01";

    void Build() { ShowInfos(); }
    // Builds the panel: every button's handler and tooltip, and the version line (in test mode the
    // player is renamed "Testplayer" at every build).
    void ShowInfos();
    // Stores the running game under "ManualSave.txt" (on the desktop store the file of that name in
    // Storage::GetFilePath(false)).
    void Save();
    // Loads the game stored by Save through the owner check; a slot that is empty or does not load
    // whole is refused with a toast and changes nothing.
    void Load();
    // The feedback button: switches test mode on when the hidden entry holds the test-mode code
    // (a setting); otherwise opens the feedback mail.
    void Feedback();
    // `text` escaped for an address, every blank as "%20".
    static std::string MyEscapeURL(const std::string& text);
    // The feedback mail's address: the support address, the subject naming the platform, a greeting.
    static std::string FeedbackMailUrl(Platform platform);

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

    // --- save transfer and save imports (AreaInfoTransfer.cpp) ---
    // The transfer code last received from the server; 0 before one.
    int64_t ConnectCode = 0;
    // Milliseconds the shown code is still valid; counted down on every fixed step while ConnectTimer is
    // set.
    float ConnectTimeLeft = 0;
    // The countdown text of the timer dialog; set while a countdown runs, empty once the time is up.
    Ref<Text> ConnectTimer;

    // The owner check before a save from the device or a save file replaces the running game: none (or a
    // save that holds no game), another user's save, or on the desktop store a save with only a portal id
    // is refused with a toast; otherwise the save replaces the running game. The main screen rebuilds
    // afterwards in every case.
    void InitGameState(std::shared_ptr<GameState> state);
    // Opens "DialogConnect": the identities the running game has, a connect button for each platform it
    // has none of, and the entry of a code from another platform.
    void ShowConnectDialog();
    // Opens "DialogConnectTimer" with the code and its countdown; its "LoadOnline" loads the online save
    // at once (the 30-second limit does not apply), its "BtnBack" only closes it.
    void ShowTimerDialog();
    // Asks the server for a transfer code and uploads the running game for it; while a code is still
    // valid only its dialog opens again.
    Routine GetConvertCode();
    // Receives the save a transfer code stands for and offers it in place of the running game. Codes of
    // 1550000000 and below are no codes: nothing is sent.
    Routine CheckConvertCodeGetOnlineSave(int64_t code);
    // Fetches a save text from `url` and hands it to InitGameState when it loads whole (else as none,
    // which is refused). Only a web address (http, https) is fetched.
    Routine LoadText(std::string url);
    // The web portal's page calls it by name with the address of the save file the player picked.
    void FileSelected(const std::string& url);

protected:
    void OnEnable() override;
    // The transfer code's countdown.
    void OnFixedStep(double dt) override;
    void OnDestroy() override;

private:
    // The name the page calls FileSelected under; empty while it is not registered.
    std::string registeredName_;
};
