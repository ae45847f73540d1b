#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Platform.h"
#include "core/Scenes.h"

class GameState;

// The static holder of the running game: the live state, the platform, the server clock, the money
// multipliers and the dish image names; the two-part start-up, the local save, scene loading by name,
// web links and the hand-offs to the web portal and the initial online load. Every member is static and
// lives for the whole process: scene loads keep them.
class App {
public:
    static inline const std::string GameName = "Velmora";
    static inline const std::string VersionName = "Version: 0.9.1022";
    static inline const std::string VersionDate = "Date: 2019-06-01";
    // Time spans in milliseconds.
    static constexpr int64_t Second = 1000;
    static constexpr int64_t Minute = 60000;
    static constexpr int64_t HalfHour = 1800000;
    static constexpr int64_t Hour = 3600000;
    static constexpr int64_t Day = 86400000;

    // The platform; Kongregate at process start, the screens' platform (the phone) once any screen
    // component is enabled.
    static Platform CurrentPlatform;
    // The patch notes were closed once (main screen).
    static inline bool PatchNotesShown = false;
    // The live game state; a new default state (player without a name) at process start, never empty
    // after start-up part 1.
    static std::shared_ptr<GameState> State;
    // Last known server time in Unix seconds; 0 while unknown (before the first answer, after a resume).
    static int64_t ServerTimeSec;
    // The catch-up of the time away has run since the last resume.
    static inline bool OfflineStatsChecked = false;
    // Dish image names, filled by start-up part 1.
    static inline std::vector<std::string> FoodImages;
    // Multiplier of prices and costs; 1.
    static CDouble BuyCostMulti;
    // Income multiplier from the income upgrade; never below 1.
    static CDouble IncomeMulti;
    // Seconds away handed to part 1 (an online load or a transfer), consumed by part 2.
    static inline int64_t TimeOfflineSecForInit = 0;
    // Seconds since part 1 armed part 2; -1 while part 2 is not armed.
    static inline float InitPart2Timer = -1;
    // The web-portal connection has asked for the initial online load once.
    static inline bool IsInitialized = false;
    // Start-up part 1 that finds no autosave at all (a new player's first start) gives a state without a
    // player, so that the main screen opens character selection, instead of a new game for "Default".
    // The program sets it when it opens a window; a run without one has nobody to choose a cook.
    static inline bool NewPlayerChoosesCook = false;

    // The preference key prefix under which an autosave that does not load whole is kept aside
    // (followed by the device's Unix seconds) before the game can save over it.
    static inline const std::string UnreadableSavePrefix = "AutoSave.txt.unreadable-";

    // Start-up part 1: makes `state` live, or the autosave when `state` is empty, or a new game for a
    // cook named "Default" when there is none or it cannot be read (with NewPlayerChoosesCook, no
    // autosave at all gives a state without a player instead); then the multipliers, the
    // ingredient catalogue, and part 2 is armed with `timeOfflineSec` seconds away to catch up. A
    // stored autosave that is not empty and does not load whole (it cannot be read, it holds no cook,
    // or a record in it is damaged) is kept aside first and the player told once; the game then runs
    // on whatever did load. One that is there but cannot be read stays as it is, and the session saves
    // nothing (SessionSaves). A start that finds no autosave tells the player of the kept copies of
    // damaged saves and of the set-aside store files, if there are any, once per run of the program:
    // part 1 run again without a state (the portal's sign-in before a cook is chosen) tells them no
    // more. Loading at the start first removes the temporary save files that earlier runs left
    // (Storage::RemoveLeftoverTemporaryFiles).
    static void Init(std::shared_ptr<GameState> state, int64_t timeOfflineSec);
    // Start-up part 2, called every frame while armed (after the frame time was added to
    // InitPart2Timer): once more than 1 s has gathered, rebuilds the state, asks for the avatar and
    // catches up the time away.
    static void InitPart2();
    // Saves the live state under "AutoSave.txt", unless the live state is no game: a state whose player
    // has no name (the process-start placeholder, a new player's state while the cook is being chosen,
    // a save that decoded to no cook) would overwrite the stored game, and the next start would take its
    // save for a damaged one. Nothing is saved while the session saves nothing (SessionSaves). While
    // a recipe is edited from the recipe list (UpdateStats::StopAutoSave) only the saves on `leaving` (pause
    // and quit) are made, with the recipe as it was before the edit: closing the game mid-edit keeps the game
    // and drops the unfinished edit.
    static void SaveGameState(bool leaving = false);
    // IncomeMulti from the income upgrade (at least 1), BuyCostMulti 1, then the ingredient costs.
    static void UpdateIncomeMulti();
    // Retirement: a new run replaces State. It keeps the account-wide progress (statistics, settings,
    // upgrades, avatar, ingredients, recipes with fresh research, research lists, the map's buildings
    // and menus, creatures, tutorial, lucky draw, identities and the lasting titles), builds the
    // Master from the retiring cook alone (a second retirement replaces the first master) and starts
    // everything else from a new state's defaults, money 0 included. Then start-up part 1 runs with
    // the new state and the main screen is asked for the retiring player's character selection.
    static void Retire();
    // Submits every leaderboard value once (and tells the web portal the game is initialised).
    static void InitialLeaderboardSubmit();
    // The web-portal connection, once the portal's page reports in or the user logs in.
    static void ConnectToKongregate();
    // Whether the portal's user may use this state.
    static bool CheckForUserId();
    // Asks the main screen for the initial online load when an identity is known.
    static void LoadOnlineAfterInit();
    // Starts loading the scene named after `scene`; nothing else.
    static void LoadScene(Scenes scene);
    // Opens `url` in the browser: through the hosting page on the web portal, else on the device, where
    // `notOpened` runs when it does not open (Device::OpenUrl).
    static void OpenWebsite(const std::string& url, std::function<void()> notOpened = nullptr);
    // "oz" when the player's unit setting is imperial, else "gram".
    static std::string WeightUnit();

    // Puts every static back to its process-start value, a new placeholder as the live state included
    // (tests).
    static void ResetStatics();

private:
    // On the phone, a state without a phone id takes the id of the signed-in game-services account, as the
    // sign-in does: the account may have answered before this state arrived (the desktop's answers at
    // once, before start-up part 1 runs), and the state would then never get its identity.
    static void TakeSignedInPhoneAccount();
    // Keeps the autosave text that did not load whole under a new backup key and queues the notice for
    // the player, which says what became of the game: `loaded` is what the text gave (none when nothing).
    static void KeepUnreadableSave(const std::string& text, const GameState* loaded);
    // An autosave that is there but could not be read (`error` says why): it stays as it is, this
    // session holds its saves, and the player is told.
    static void KeepUnreadableSaveInPlace(const std::string& error);
    // A start that finds no autosave tells the player of the kept copies of damaged saves and of the
    // store files set aside as no store at earlier starts, if any, and where they are.
    static void TellKeptCopies();
    // " in the save store ..." for a preference key kept aside; empty on the desktop store.
    static std::string InTheStore();
};
