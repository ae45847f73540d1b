#pragma once

#include <cstdint>
#include <string>

#include "core/CDouble.h"
#include "core/Platform.h"
#include "core/ServerActions.h"
#include "engine/Component.h"

// The base of every screen component. This header stays light on purpose: the model includes it (through
// UiMain.h) for the few statics it writes, so it names only the engine's component base. The screens of
// later subsystems derive from it and add their shared dialogs, tooltips and recipe dialogs here.
//
// A derived screen that needs its own enable, start or pause work overrides the hook and calls the base's
// first: the base switches the platform, finds the canvas and handles pause and resume.
class UiBase : public Component {
public:
    // Set by the short time step when an exploration completes; the map screen clears it and redraws.
    static inline bool Refresh = false;
    // Seconds since the last manual online request; 30 at process start so the first one may go at once.
    // The frame driver adds the frame time, the online-request dispatcher reads and resets it.
    static inline CDouble TimeSinceLastOnlineRequest = 30;
    // Base address of the online-save server (its path ends in "games/kesh/php/"), set once at start.
    static inline std::string BaseUrl;
    // Base address of the other game's points server (its path ends in "ombra/"), set once at start.
    static inline std::string BaseUrlOMBRA;
    // The platform every screen component switches the game to when it is enabled: the phone, unless the
    // program's configuration names another.
    static inline Platform ScreenPlatform = Platform::Android;

    // The online request this component runs; written by its request dispatcher, read by its routines.
    ServerActions CurrentServerAction = ServerActions::None;
    // The scene object "Canvas", found when the component starts; dialogs and panels live below it.
    NodeRef Canvas;

    // The resume routine: asks the server for its time and catches up the time away by it, or by the
    // device clock when the server cannot be asked.
    Routine UpdateServerTime();
    // Catches up `time` seconds away; 0 means "unknown", and then the device time since the last pause
    // (when one was recorded) is used, clamped to 0 .. 14 days.
    static void PrepareOfflineCalc(int64_t time);

protected:
    void OnEnable() override;
    void OnStart() override;
    // Pause and resume reach every screen component; the work is done once per change of the
    // application's state, by the first component that hears of it.
    void OnPause(bool paused) override;

private:
    // The application state the pause handling last acted on; the engine starts unpaused.
    static inline bool handledPaused_ = false;
};
