// The texts of a save are bounded and cleaned as the fields that take them from the player bound them,
// and the texts the game writes itself (a title, a cook's description) as the longest it writes, so
// that a crafted save (the online load, a transfer, a save file) cannot grow every later save or put
// control characters on the screens and in the log; such a save still loads whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Utf8.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Gender.h"
#include "tests/support/ScopedGame.h"

namespace {

struct SavedText {
    const char* name;
    size_t limit;  // characters; 0 for none
    std::function<std::string&(GameState&)> of;
};

// A new game of the cook "Tess", rebuilt as start-up rebuilds it.
void NewGameOfTess(GameState& state) {
    state.NewGame(Gender::Female, "Tess", std::make_shared<Avatar>());
    state.Init();
}

// The first area beyond the map's template, added when the game has none: a save may hold more areas
// than the template, and such an area keeps the name its save gives.
Area& AreaBeyondTheMap(GameState& state) {
    std::vector<std::shared_ptr<Area>>& areas = state.Areas->AllAreas;
    const size_t mapped = Areas::Initial().size();
    while (areas.size() <= mapped)
        areas.push_back(std::make_shared<Area>());
    return *areas[mapped];
}

// A staff cook of the first restaurant, named explicitly (as a beaten area owner is).
Cook& StaffCook(GameState& state) {
    std::vector<std::shared_ptr<Cook>>& cooks = state.Areas->AllAreas.front()->Restaurant->Staff->Cooks;
    if (cooks.empty()) cooks.push_back(std::make_shared<Cook>());
    return *cooks.front();
}

// The identities a save carries for the platforms: the portal's, the store's and the phone's.
std::vector<SavedText> Identities() {
    return {
        {"portal name", GameState::MaxIdentityLength,
         [](GameState& s) -> std::string& { return s.KongUserName; }},
        {"store identity", GameState::MaxIdentityLength,
         [](GameState& s) -> std::string& { return s.SteamId; }},
        {"store name", GameState::MaxIdentityLength,
         [](GameState& s) -> std::string& { return s.SteamName; }},
        {"phone identity", GameState::MaxIdentityLength,
         [](GameState& s) -> std::string& { return s.AndroidId; }},
    };
}

}  // namespace

TEST(SavedTexts, AreBoundedAndCleanedAsTheirFieldsTakeThemAndTheSaveLoadsWhole) {
    ScopedGame game;
    Ingredient::InitAll(20, 20);
    std::vector<SavedText> texts = Identities();
    texts.insert(
        texts.end(),
        {
            {"recipe name", Recipe::MaxNameLength,
             [](GameState& s) -> std::string& { return s.Recipes[0]->Name; }},
            {"fairy name", Fairy::MaxNameLength,
             [](GameState& s) -> std::string& { return s.Fairies[0]->Name; }},
            {"research list name", RecipeResearch::MaxNameLength,
             [](GameState& s) -> std::string& { return s.CurrentResearches->Name; }},
            {"restaurant name", Restaurant::MaxNameLength,
             [](GameState& s) -> std::string& { return s.Areas->AllAreas.front()->Restaurant->Name; }},
            {"name of an area beyond the map", Area::MaxNameLength,
             [](GameState& s) -> std::string& { return AreaBeyondTheMap(s).Name; }},
            {"title", GameState::MaxTitleLength, [](GameState& s) -> std::string& { return s.CurrentTitle; }},
            {"cook's description", Cook::MaxDescriptionLength,
             [](GameState& s) -> std::string& { return StaffCook(s).Description; }},
        });
    struct Case {
        const char* name;
        std::string text;
        std::string kept;  // for a limit of 20 characters; longer limits keep what the text holds
    };
    const std::string huge(1000000, 'x');
    const std::vector<Case> cases = {
        {"a million characters", huge, std::string(20, 'x')},
        {"control characters", "An\x01n\ta\n\x7F\xC2\x85", "Anna"},
        {"lines", "Line one\r\nLine two\n", "Line one Line two"},
        {"direction controls",
         "\xE2\x80\xAE"
         "Ann\xE2\x81\xA6",
         "Ann"},
        {"separators, a vertical tab and a form feed", "\fOne\u2028Two\u2029\vThree\u2029", "One Two Three"},
        {"format characters", "\uFEFFAn\u200Bn\u00ADa\u200D\u2060\U000E0041", "Anna"},
        {"markup", "<color=red><size=300>", "<color=red><size=300"},
        {"two-byte characters", std::string(30, 'a') + "\xC3\xBC", std::string(20, 'a')},
        {"a plain name", "Ann", "Ann"},
    };
    for (const Case& c : cases) {
        for (const SavedText& text : texts) {
            SCOPED_TRACE(std::string(text.name) + ", " + c.name);
            GameState state;
            NewGameOfTess(state);
            text.of(state) = c.text;
            const uint64_t before = Conv::FailedRecordReads();
            GameState read(state.Serialize());
            EXPECT_EQ(Conv::FailedRecordReads(), before) << "the save loads whole";
            const std::string& kept = text.of(read);
            std::string expected = Utf8::Cleaned(c.text, text.limit, "");
            EXPECT_EQ(kept, expected);
            if (text.limit == 20) {
                EXPECT_EQ(kept, c.kept);
            }
            // Saved again as it was read.
            EXPECT_EQ(text.of(*std::make_shared<GameState>(read.Serialize())), kept);
        }
    }
}

// A crafted save with an area beyond the map named in markup and a hundred thousand characters: it
// loads whole with the name bounded, saves as small as the same game with that name typed, and keeps the
// area's other data and the rest of the game as they were.
TEST(SavedTexts, AnAreaBeyondTheMapWithAHugeNameLoadsBoundedAndSavesSmall) {
    ScopedGame game;
    Ingredient::InitAll(20, 20);
    GameState state;
    NewGameOfTess(state);
    Area& crafted = AreaBeyondTheMap(state);
    crafted.IsPlayerProperty = true;
    crafted.IncomeBuilding1 = 3;
    crafted.SalaryCap = 500;
    crafted.Restaurant->Name = "Far Inn";
    const std::string name = "<size=300>Big" + std::string(100000, 'x');
    crafted.Name = name;
    const std::string save = state.Serialize();

    const uint64_t before = Conv::FailedRecordReads();
    GameState read(save);
    EXPECT_EQ(Conv::FailedRecordReads(), before) << "the save loads whole";
    const std::string bounded = "<size=300>Big" + std::string(Area::MaxNameLength - 13, 'x');
    const Area& area = AreaBeyondTheMap(read);
    EXPECT_EQ(area.Name, bounded);
    EXPECT_TRUE(area.IsPlayerProperty);
    EXPECT_EQ(area.IncomeBuilding1, CDouble(3));
    EXPECT_EQ(area.SalaryCap, CDouble(500));
    EXPECT_EQ(area.Restaurant->Name, "Far Inn");

    // Everything else as the same game with the bounded name loads it, and saved as small.
    crafted.Name = bounded;
    GameState typed(state.Serialize());
    const std::string saved = read.Serialize();
    EXPECT_EQ(saved, typed.Serialize());
    EXPECT_LT(saved.size() + name.size(), save.size());
}

// The player's name as character selection takes it: 20 characters of one line; any other cook's name
// (a beaten area owner's, from the cook data) keeps its length but is one line too.
TEST(SavedTexts, ACooksNameIsOneLineAndThePlayersIsAtMostTwentyCharacters) {
    ScopedGame game;
    Ingredient::InitAll(20, 20);
    GameState state;
    NewGameOfTess(state);
    state.Player->SetName(std::string(1000000, 'p') + "\n");
    StaffCook(state).SetName("Lord Hamish Roastworth the Second\x1B[31m");

    GameState read(state.Serialize());

    EXPECT_EQ(read.Player->Name(), std::string(Cook::MaxPlayerNameLength, 'p'));
    EXPECT_EQ(StaffCook(read).Name(), "Lord Hamish Roastworth the Second[31m");
}

// An identity that comes from outside (a platform account, the web page) is kept as loading reads one
// from a save: the game holds one rule for both, so a save holds the identity as it was set.
TEST(SavedTexts, IdentitiesFromOutsideAreKeptAsASaveReadsThem) {
    ScopedGame game;
    Ingredient::InitAll(20, 20);
    const std::vector<SavedText> identities = Identities();
    const struct {
        const char* name;
        std::string text;
        std::string kept;
    } cases[] = {
        {"a million characters", std::string(1000000, 'x'), std::string(GameState::MaxIdentityLength, 'x')},
        {"control characters", "An\x01n\ta\n\x7F\xC2\x85", "Anna"},
        {"record separators", "a;b:c&d", "abcd"},
        {"ill-formed bytes", "Ann\xFF", "Ann\xEF\xBF\xBD"},
        {"markup", "<b>Ann</b>", "<b>Ann</b>"},
    };
    for (const auto& c : cases) {
        GameState state;
        NewGameOfTess(state);
        state.SetKongUser(7, c.text);
        state.SetSteamUser(c.text, c.text);
        state.SetAndroidId(c.text);
        GameState read(state.Serialize());
        for (const SavedText& identity : identities) {
            SCOPED_TRACE(std::string(identity.name) + ", " + c.name);
            EXPECT_EQ(identity.of(state), c.kept);
            EXPECT_EQ(identity.of(read), c.kept);
        }
    }
}
