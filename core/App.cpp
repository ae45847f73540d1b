#include "core/App.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Kongregate.h"
#include "core/LeaderBoardType.h"
#include "core/Leaderboards.h"
#include "core/ScreenHooks.h"
#include "core/Settings.h"
#include "core/Storage.h"
#include "core/UpdateStats.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/services/Device.h"
#include "engine/services/GameServicesAccount.h"
#include "engine/services/SessionSaves.h"
#include "engine/services/WebPortal.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Upgrades.h"

Platform App::CurrentPlatform = Platform::Kongregate;
std::shared_ptr<GameState> App::State = std::make_shared<GameState>();
int64_t App::ServerTimeSec = 0;
CDouble App::BuyCostMulti = 1;
CDouble App::IncomeMulti = 1;

namespace {

// Whether the last save asked of a state without a player has been logged.
bool NoGameLogged = false;

// Whether this run of the program has looked for the autosave at its start. Start-up part 1 that runs
// again in it (the web portal's sign-in while a new player chooses a cook, the main scene opened again
// before one is chosen) finds what the start found and told, so it tells no kept copies again.
bool StartLookedForTheSave = false;

// "dish_01" .. "dish_52", "soup_01" .. "soup_12", "drink_01" .. "drink_08".
std::vector<std::string> DishImageNames() {
    std::vector<std::string> names;
    names.reserve(72);
    for (auto [prefix, count] : {std::pair<const char*, int>{"dish_", 52}, {"soup_", 12}, {"drink_", 8}}) {
        for (int i = 1; i <= count; ++i)
            names.push_back(std::string(prefix) + (i < 10 ? "0" : "") + std::to_string(i));
    }
    return names;
}

}  // namespace

void App::Init(std::shared_ptr<GameState> state, int64_t timeOfflineSec) {
    Log::Debug("Init part 1");
    FoodImages = DishImageNames();
    Ingredient::InitAll(20, 20);
    bool firstStart = false;
    if (state) {
        State = std::move(state);
    } else {
        // A save that a crash cut short left its temporary file; no copy writes one now.
        Storage::RemoveLeftoverTemporaryFiles();
        // Storage::LoadGameState in two steps, so that a save that does not load whole is still at hand.
        Storage::StoredSave stored = Storage::LoadSaveString(Storage::AutoSave);
        // Only a save that is not there is a first start; one that is there but cannot be read is not.
        firstStart = !stored.text && !stored.Unreadable();
        Storage::DecodedSave loaded;
        if (stored.text) loaded = Storage::DecodeSaveString(*stored.text);
        State = loaded.state;
        if (State) {
            Log::Debug("Loaded the game of \"" + Conv::LogExcerpt(State->Player->Name()) + "\" from " +
                       Storage::AutoSave);
        }
        if (State && CurrentPlatform == Platform::Steam) InitialLeaderboardSubmit();
        // The game goes on with what loaded (a new game when nothing did), and its next autosave would
        // overwrite the stored text: one that did not load whole is copied aside first, and one that
        // could not be read at all is left where it is, with nothing saved over it.
        if (stored.Unreadable()) KeepUnreadableSaveInPlace(stored.error);
        if (loaded.damaged) KeepUnreadableSave(*stored.text, State.get());
        // A damaged save kept aside, or a store file set aside as no store, leaves no autosave until the
        // game that runs is saved, which a kill or a player who never chooses a cook may prevent: the
        // copies are told of at every such start of the program, once.
        if (firstStart && !StartLookedForTheSave) TellKeptCopies();
        StartLookedForTheSave = true;
        std::string notice = Preferences::TakeNotice();
        if (!notice.empty()) ScreenHooks::ShowInfoDialog("Saved data", notice, false, true);
    }
    if (firstStart && NewPlayerChoosesCook) {
        // The player chooses sex, look and name first; character selection then starts the game.
        Log::Debug("No saved game: a new player chooses a cook");
        State = std::make_shared<GameState>();
    }
    if (!State) {
        Log::Error("Gamestate is null!");
        State = std::make_shared<GameState>();
        State->NewGame(Gender::Male, "Default", std::make_shared<Avatar>());
    }
    State->StartedAtFrameSec = UpdateStats::FrameTimeSec();
    TakeSignedInPhoneAccount();
    UpdateIncomeMulti();
    Ingredient::InitAll(State->Upgrades->MaxIngredientQuality, State->Upgrades->MaxIngredientFreshness);
    TimeOfflineSecForInit = timeOfflineSec;
    InitPart2Timer = 0;
}

void App::TakeSignedInPhoneAccount() {
    if (CurrentPlatform != Platform::Android) return;
    const GameServicesAccount& account = GameServicesAccount::Current();
    if (account.IsSignedIn() && (State->AndroidId.empty() || State->AndroidId == "0"))
        State->SetAndroidId(account.UserId());
}

void App::KeepUnreadableSave(const std::string& text, const GameState* loaded) {
    std::string what =
        "Parts of your saved game could not be read; they start again from their first values.";
    if (!loaded) {
        what = "Your saved game could not be read, so a new game was started.";
    } else if (loaded->Player->Name().empty()) {
        what = "Your saved game could not be read: it holds no cook. Choose a cook to start a new game.";
    }
    // A session that saves nothing (another copy of the game holds the data folder) overwrites nothing
    // either, so the save stays as it is without a copy.
    if (!SessionSaves::MayWrite("the damaged autosave's copy")) {
        const std::string held = SessionSaves::Reason();
        Log::Error("The autosave did not load whole; it is left as it is: " + held);
        ScreenHooks::ShowInfoDialog("Save could not be read",
                                    what + "\nThe old save was left as it is. " + held, false, true);
        return;
    }
    // Moved aside, byte for byte: under a key of its own in the same commit that removes the autosave,
    // or on the desktop store by renaming its file. The autosave is then gone, so a start that saves
    // nothing (a state without a cook is never saved) does not find it, keep it and tell it again.
    std::string key = UnreadableSavePrefix + std::to_string(Clock::Current().UtcSeconds());
    bool kept = false;
    if (CurrentPlatform != Platform::Steam) {
        for (int n = 2; Preferences::HasKey(key); ++n)
            key = UnreadableSavePrefix + std::to_string(Clock::Current().UtcSeconds()) + "-" +
                  std::to_string(n);
        Preferences::SetString(key, text);
        Preferences::DeleteKey(Storage::AutoSave);
        kept = Preferences::Flush();
    } else {
        const std::string folder = Storage::GetFilePath(true);
        for (int n = 2; std::filesystem::exists(folder + key); ++n)
            key = UnreadableSavePrefix + std::to_string(Clock::Current().UtcSeconds()) + "-" +
                  std::to_string(n);
        key = folder + key;
        kept = Storage::MoveFile(folder + Storage::AutoSave, key);
    }
    if (!kept) {
        // Saving over a save that could not be copied would lose it for good.
        Log::Error("The damaged autosave could not be kept aside under " + key);
        SessionSaves::Hold("Your saved game could not be copied aside, and saving would replace it.");
        ScreenHooks::ShowInfoDialog(
            "Save could not be read",
            what +
                "\nThe old save could not be copied aside either, so this session saves nothing and the "
                "old save stays as it is. The log file tells more.",
            false, true);
        return;
    }
    Log::Error("The autosave did not load whole; it was kept aside under " + key);
    ScreenHooks::ShowInfoDialog("Save could not be read",
                                what + "\nThe old save was kept aside under \"" + key + "\"" + InTheStore() +
                                    " and was not overwritten.",
                                false, true);
}

std::string App::InTheStore() {
    if (CurrentPlatform == Platform::Steam) return "";  // a file's path says where it is
    const std::string location = Preferences::Location();
    return location.empty() ? " in the game's save store" : " in the save store \"" + location + "\"";
}

void App::TellKeptCopies() {
    const std::vector<std::string> kept = Storage::KeptDamagedSaves();
    const std::vector<std::string> stores = Storage::KeptUnreadableStores();
    if (kept.empty() && stores.empty()) return;
    // The newest few by name; the names end in the time they were kept.
    auto newest = [](const std::vector<std::string>& names) {
        constexpr size_t kNamed = 5;
        std::string lines;
        for (size_t i = names.size() > kNamed ? names.size() - kNamed : 0; i < names.size(); ++i)
            lines += "\n\"" + names[i] + "\"";
        if (names.size() > kNamed) lines += "\nand " + std::to_string(names.size() - kNamed) + " older ones";
        return lines;
    };
    std::string where;
    if (!kept.empty()) {
        where = newest(kept);
        const std::string store = InTheStore();
        if (!store.empty()) where += kept.size() == 1 ? "\nIt is" + store + "." : "\nThey are" + store + ".";
    }
    if (!stores.empty()) {
        where += stores.size() == 1 ? "\nA save store that could not be read, kept as the file:"
                                    : "\nSave stores that could not be read, kept as the files:";
        where += newest(stores);
    }
    Log::Error("No autosave, but kept copies of damaged saves: " + std::to_string(kept.size()) +
               ", and of save stores that could not be read: " + std::to_string(stores.size()));
    ScreenHooks::ShowInfoDialog("Earlier saves kept",
                                "No saved game was found, so this is a new start. Earlier saves that could "
                                "not be read are kept, as they were, and nothing of them was deleted:" +
                                    where,
                                false, true);
}

void App::KeepUnreadableSaveInPlace(const std::string& error) {
    SessionSaves::Hold("Your saved game is there but could not be read, and saving would replace it.");
    ScreenHooks::ShowInfoDialog(
        "Save could not be read",
        "Your saved game is there but could not be read: " + error +
            ".\nIt was left as it is, and this session saves nothing, so that nothing replaces it. Close "
            "the game, make the save readable again (the log file tells more) and start the game again.",
        false, true);
}

void App::InitPart2() {
    if (!(InitPart2Timer > 1)) return;
    Log::Debug("Init part 2");
    InitPart2Timer = -1;
    State->Init();
    ScreenHooks::SetNextAction(Actions::SetAvatar);
    const int64_t timeOffline = TimeOfflineSecForInit;
    TimeOfflineSecForInit = 0;
    // The seconds away that came with an online or transferred save.
    if (timeOffline > 0) {
        State->StartOfflineCalc(timeOffline, false);
        return;
    }
    // Until the server's time is known its answer does the catch-up.
    if (ServerTimeSec == 0) return;
    if (State->TimeSecGameClosed == 0) {
        // A state new to this run (a new game, a new run): measured from its start.
        UpdateStats::CatchUpSinceTheStart(*State, false);
        return;
    }
    UpdateStats::CatchUpNotRun(*State, false);
}

void App::SaveGameState(bool leaving) {
    if (UpdateStats::StopAutoSave && !leaving) return;
    if (!State) return;
    if (!State->Player || State->Player->Name().empty()) {
        // A state without a player is no game: the process-start placeholder, a new player's state
        // while the cook is still being chosen, a save that decoded to no cook. Saved, it would replace
        // the stored game, and the next start would take its save for a damaged one.
        // Once per stretch without a game: character selection may stay open for hours.
        if (!NoGameLogged) Log::Debug("No game started or loaded yet; nothing is saved");
        NoGameLogged = true;
        return;
    }
    NoGameLogged = false;
    // The recipe under edit is saved as it was before: the copy stands in its list entry while the
    // save string is built, and the edited recipe takes its place again afterwards.
    std::vector<std::shared_ptr<Recipe>>& recipes = State->Recipes;
    auto edited = recipes.end();
    if (UpdateStats::StopAutoSave && UpdateStats::EditedRecipe && UpdateStats::EditedRecipeSnapshot)
        edited = std::find(recipes.begin(), recipes.end(), UpdateStats::EditedRecipe);
    struct PutBack {
        std::vector<std::shared_ptr<Recipe>>::iterator at, none;
        ~PutBack() {
            if (at != none) *at = UpdateStats::EditedRecipe;
        }
    } putBack{edited, recipes.end()};
    if (edited != recipes.end()) *edited = UpdateStats::EditedRecipeSnapshot;
    if (!Storage::SaveGameState(*State, Storage::AutoSave).empty())
        Log::Debug("Saved the game under " + Storage::AutoSave);
}

void App::UpdateIncomeMulti() {
    IncomeMulti = Check::MinMax(State->Upgrades->Income / CDouble(100), CDouble(1),
                                CDouble(std::numeric_limits<double>::max()));
    BuyCostMulti = 1;
    State->SetIngredientCost();
}

void App::InitialLeaderboardSubmit() {
    Log::Debug("InitialLeaderboardSubmit");
    for (LeaderBoardType type :
         {LeaderBoardType::TotalStats, LeaderBoardType::IncomeTotal, LeaderBoardType::TotalFairyGrowth,
          LeaderBoardType::ChallengerBattlesWon, LeaderBoardType::Pupils, LeaderBoardType::BattlesWon,
          LeaderBoardType::MedalsSpent, LeaderBoardType::TotalDishesSold, LeaderBoardType::TotalSecrets,
          LeaderBoardType::Happiness, LeaderBoardType::StrongestUC})
        Leaderboards::SubmitStat(type, *State, false);
    if (CurrentPlatform == Platform::Kongregate) Kongregate::SubmitStat("initialized", 1, true);
}

void App::ConnectToKongregate() {
    if (CurrentPlatform != Platform::Kongregate || !Kongregate::APILoaded) return;
    Log::Debug("KongUserId: " + std::to_string(State->KongUserId) + ", KongUserName: " + State->KongUserName);
    if (!Kongregate::IsGuest()) {
        // Only an id above 0 is a user; a state holding any other (an old save's -1) takes the user.
        if (State->KongUserId <= 0 || State->KongUserName.empty() || State->KongUserName == "Guest")
            State->SetKongUser(Kongregate::UserIdLong(), Kongregate::Username());
        bool userIdOk = CheckForUserId();
        Log::Debug(std::string("userIdOk: ") + (userIdOk ? "True" : "False"));
        if (userIdOk) InitialLeaderboardSubmit();
    }
    if (!IsInitialized) {
        LoadOnlineAfterInit();
        IsInitialized = true;
    }
}

bool App::CheckForUserId() {
    if (!Kongregate::APILoaded || Kongregate::IsGuest()) return true;
    return Kongregate::UserIdLong() == State->KongUserId;
}

void App::LoadOnlineAfterInit() {
    bool identityKnown = false;
    if (CurrentPlatform == Platform::Kongregate && Kongregate::APILoaded) {
        State->SetKongUser(Kongregate::UserIdLong(), Kongregate::Username());
        identityKnown = true;
    } else {
        identityKnown = CurrentPlatform == Platform::Kongregate && State->KongUserId > 0;
    }
    bool ask = identityKnown;
    if (CurrentPlatform == Platform::Android)
        ask = identityKnown || GameServicesAccount::Current().IsSignedIn();
    if (ask) ScreenHooks::SetNextAction(Actions::InitialLoadOnline);
}

void App::LoadScene(Scenes scene) {
    Engine::Get().LoadScene(ToString(scene));
}

void App::OpenWebsite(const std::string& url, std::function<void()> notOpened) {
    if (CurrentPlatform == Platform::Kongregate) {
        // Quoted as a script string, so that an address can only ever be an address.
        WebPortal::Current().EvaluateScript("window.open(" + WebPortal::ScriptString(url) + ",'_blank')");
        return;
    }
    Device::OpenUrl(url, std::move(notOpened));
}

std::string App::WeightUnit() {
    return State && State->GameSettings && State->GameSettings->UnitType == Units::Imperial ? "oz" : "gram";
}

void App::ResetStatics() {
    CurrentPlatform = Platform::Kongregate;
    PatchNotesShown = false;
    State = std::make_shared<GameState>();
    ServerTimeSec = 0;
    OfflineStatsChecked = false;
    FoodImages.clear();
    BuyCostMulti = 1;
    IncomeMulti = 1;
    TimeOfflineSecForInit = 0;
    InitPart2Timer = -1;
    IsInitialized = false;
    NewPlayerChoosesCook = false;
    StartLookedForTheSave = false;
    NoGameLogged = false;
    SessionSaves::Release();
}
