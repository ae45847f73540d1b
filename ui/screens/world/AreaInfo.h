#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Text.h"
#include "ui/framework/TabScreen.h"

class GameState;

// The info screen: saves, online saves, save transfer, the legal texts, credits and the settings. Show asks
// for its rebuild (see TabScreen).
class AreaInfo : public TabScreen<AreaInfo> {
public:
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
