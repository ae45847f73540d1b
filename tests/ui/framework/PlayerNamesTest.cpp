// Names the player types (the cook, restaurants, recipes, fairies, research lists), and the names a save
// brings (other cooks, accounts, areas), show as they were typed wherever the screens put them: markup in
// a name is text, never a size or a colour.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AutoProgressAction.h"
#include "core/Conv.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/Fairy.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Tutorial.h"
#include "model/progression/UltimateChefBattle.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/ShownText.h"
#include "tests/ui/framework/ScreenTour.h"
#include "tests/ui/screens/cook/CookScene.h"
#include "tests/ui/screens/restaurant/ResearchScene.h"
#include "tests/ui/screens/world/WorldScenes.h"
#include "ui/framework/MouseOver.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/world/AreaMap.h"
#include "ui/screens/world/AreaStats.h"
#include "ui/screens/world/UiBattle.h"

namespace {

// Each kind of name carries markup that would show if it were read as such.
const std::string kCook = "<size=300>Ann</size>";
const std::string kRestaurant = "<size=300>Ann's Inn";
const std::string kFairy = "<size=300>Fay";           // every fairy's name starts so
const std::string kRecipe = "<color=#00000000>Dish";  // every recipe's name starts so
// Any other cook's name is a text of the save too: staff cooks (a beaten owner among them), the areas'
// owners, whose dishes the player can win, and the platform accounts' names.
const std::string kStaff = "<size=300>Sam";  // every staff cook's name starts so
const std::string kOwner = "<size=300>Rex";  // every area owner's name starts so
const std::string kDish = "<size=300>Stew";  // every owner's dish is named so
const std::string kAccount = "<size=300>Kay";
// An area beyond the map's template keeps the name its save gives.
const std::string kArea = "<b>Town<size=300>";  // every area's name starts so

void NameEverything(GameState& state) {
    state.Player->SetName(kCook);
    for (size_t i = 0; i < state.Recipes.size(); ++i)
        state.Recipes[i]->Name = kRecipe + " " + std::to_string(i);
    for (size_t i = 0; i < state.Fairies.size(); ++i)
        state.Fairies[i]->Name = kFairy + " " + std::to_string(i);
    int staff = 0;
    auto nameStaff = [&](const std::vector<std::shared_ptr<Cook>>& cooks) {
        for (const std::shared_ptr<Cook>& cook : cooks) {
            if (!cook->IsPlayer) cook->SetName(kStaff + " " + std::to_string(staff++));
        }
    };
    nameStaff(state.Staff->Cooks);
    for (size_t i = 0; i < state.Areas->AllAreas.size(); ++i) {
        Area& area = *state.Areas->AllAreas[i];
        area.Name = kArea + " " + std::to_string(i);
        if (area.IsPlayerProperty) area.Restaurant->Name = kRestaurant;
        nameStaff(area.Restaurant->Staff->Cooks);
        if (!area.Owner) continue;
        area.Owner->SetName(kOwner + " " + std::to_string(i));
        area.Owner->Description = kOwner + "'s story";
        if (area.Owner->CpuBattleRecipe) area.Owner->CpuBattleRecipe->Name = kDish;
    }
    state.SetKongUser(7, kAccount);
    state.SetSteamUser("76561198000000001", kAccount);
}

// Reads every text drawn: no run of it takes a typed name's markup, and `seen` gets the kinds of names
// shown, markup and all.
void ReadTexts(Engine& engine, const std::string& where, std::set<std::string>& seen) {
    engine.Walk([&](const DrawItem& item) {
        const Text* text = item.node->TextRaw();
        if (text == nullptr || !text->IsActiveAndEnabled()) return;
        std::string shown;
        for (const TextRun& run : text->Runs()) {
            EXPECT_NE(run.size, 300.0f) << where << ": " << item.node->Path();
            EXPECT_FALSE(run.color == Color(0, 0, 0, 0) && !(text->GetColor() == Color(0, 0, 0, 0)))
                << where << ": " << item.node->Path();
            shown += run.text;
        }
        for (const std::string& name :
             {kCook, kRestaurant, kFairy, kRecipe, kStaff, kOwner, kDish, kAccount, kArea}) {
            if (shown.find(name) != std::string::npos) seen.insert(name);
        }
    });
}

// What the text at `path` shows, when none of its markup took effect; "(styled)" otherwise.
std::string ShownAt(const TestKit& kit, const std::string& path) {
    Ref<Text> text = kit.Get<Text>(path);
    return text ? ShownPlain(*text) : "(no text at " + path + ")";
}
std::string ShownAt(const MainScene& s, const std::string& path) {
    return ShownAt(s.kit, path);
}

// The first fairy's page, with the growth and the medals for every step the fairy page offers.
::testing::AssertionResult VisitTheFirstFairy(cook_scene::CookScene& s) {
    Fairy& fairy = *s.State().Fairies.front();
    fairy.MagicGrowth = 20000;
    s.State().Upgrades->CookingMedals = 1000;
    if (::testing::AssertionResult opened = s.OpenMagic(); !opened) return opened;
    return s.Click(UiHelper::GetChildObject(s.Row(cook_scene::FairyRows, 0), "BtnAction"));
}

// Chooses `skill` among the rows of a skill dialog.
::testing::AssertionResult ChooseSkill(cook_scene::CookScene& s, const std::string& rows,
                                       const std::string& skill) {
    for (const NodeRef& row : s.Rows(rows)) {
        if (cook_scene::CookScene::TextIn(row, "Name") == skill)
            return s.Click(UiHelper::GetChildObject(row, "BtnSelect"));
    }
    return ::testing::AssertionFailure() << skill << " is not offered";
}

}  // namespace

TEST(PlayerNames, NamesOfMarkupShowAsTypedOnEveryScreenOfTheMainScene) {
    std::set<std::string> seen;
    TourMainScene([&](restaurant_scene::RestaurantScene& s,
                      const TourStop& stop) { ReadTexts(s.kit.engine, stop.where, seen); },
                  NameEverything);
    EXPECT_EQ(seen,
              (std::set<std::string>{kCook, kRestaurant, kFairy, kRecipe, kStaff, kOwner, kAccount, kArea}))
        << "every kind was shown";
}

TEST(PlayerNames, TheDuelScreenShowsTheCookAndTheDishAsTyped) {
    std::shared_ptr<GameState> state = DuelGame();
    NameEverything(*state);
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    std::set<std::string> seen;
    ReadTexts(s.kit.engine, "the duel's set-up", seen);
    EXPECT_EQ(seen, (std::set<std::string>{kCook, kRecipe, kOwner, kDish}));
    // The opponent's tooltip: the owner's name and description as the record holds them.
    Ref<MouseOver> opponent = s.kit.Get<MouseOver>("Canvas/AreaCPU/Opponentname");
    ASSERT_TRUE(opponent);
    EXPECT_EQ(ShownPlain(opponent->ToolTipHeader), kOwner + " 0");
    EXPECT_EQ(ShownPlain(opponent->ToolTipText), kOwner + "'s story");
}

// The finish of a won duel names both cooks, both dishes, and in the loot the area won, the beaten owner
// who now works for the player and the dish won.
TEST(PlayerNames, TheDuelsFinishShowsTheCooksTheDishesAndTheLootAsTyped) {
    std::shared_ptr<GameState> state = DuelGame();
    NameEverything(*state);
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Start());
    CookingBattle& duel = *s.Battle()->Battle;
    duel.Player->PresentationLevel = 3;
    duel.Player->BattleScore = 100;
    duel.CPU->PresentationLevel = 0;
    duel.CPU->BattleScore = 0;
    duel.EndBattle();
    s.kit.RunFor(0.1);
    ASSERT_TRUE(s.Shown("Canvas/DialogFinish"));
    std::set<std::string> seen;
    ReadTexts(s.kit.engine, "the duel's finish", seen);
    EXPECT_EQ(seen, (std::set<std::string>{kCook, kRecipe, kOwner, kDish, kArea}));
    const std::string loot = ShownAt(s.kit, "Canvas/DialogFinish/Panel/Loot");
    EXPECT_NE(loot.find("You are now the owner of " + kArea + " 0 and can sell food"), std::string::npos)
        << loot;
    EXPECT_NE(loot.find(kOwner + " 0 will now work for you."), std::string::npos) << loot;
    EXPECT_NE(loot.find("You received the cooking recipe for " + kDish + "!"), std::string::npos) << loot;
}

// The texts that name what the player typed, or what a save holds, only once something happens: the
// catch-up report (a research running, a staff cook in training, the sales, the duels), the contest log,
// the text of a won area, the status lines of work and exploring, the auto-progress log, the notice of
// a poisoned guest, the fairy's toasts after an evolution and a skill change and its mascot place, the
// tooltip of the player's own row on the staff tab, the hire dialog with its toast and the question
// before firing, the hub's toast naming an owner to beat, an advertising campaign's toast, a
// challenger's row, the map's line on the kitchen the player cooks in, a menu entry's information and
// the question before its recipe is deleted, a research slot's menus, and the trainings' line and
// sub-tabs that wait for an area. Each is read as the player meets it.
TEST(PlayerNames, TextsThatComeWithWhatHappensShowTheNamesInThemAsTyped) {
    using cook_scene::CookScene;
    using restaurant_scene::RestaurantScene;
    struct Case {
        const char* text;
        std::vector<std::string> typed;  // the parts of the shown text that carry names
        std::function<std::string()> shown;
    };
    auto namedGame = [](int owned) {
        std::shared_ptr<GameState> game = GameWithRestaurants(owned);
        NameEverything(*game);
        return game;
    };
    const Case cases[] = {
        {"the catch-up report",
         {kRecipe + " 0 Quality Research gained ", kStaff, " increased his stats for ",
          kArea + " 0: " + kRestaurant + " sold ", "Started duel against " + kOwner},
         [&] {
             std::shared_ptr<GameState> game = namedGame(1);
             game->Areas->AllAreas.front()->Restaurant->Staff->Cooks.front()->IsTraining = true;
             game->Player->Fame = 1e9;            // enough for the duels of the time away
             game->Tutorial->DefeatShown = true;  // a lost duel's notice would cover the report
             game->Init();
             RestaurantScene s(game);
             GameState& state = s.State();
             state.CurrentResearches->RecipeIds = {state.Recipes.front()->Id()};
             state.SetRecipesForResearch();
             state.Recipes.front()->QualityResearch->IsActive = true;
             state.StartOfflineCalc(3600, false);
             s.kit.RunFor(0.2);
             return ShownAt(s, "Canvas/_BaseTools/InfoView/Scroll/Viewport/Content");
         }},
        {"the contest log",
         {kCook + " managed the battle and increased the sales of all your dishes by "},
         [&] {
             RestaurantScene s(namedGame(1));
             UltimateChefBattle& contest = *s.State().UCBattle;
             contest.Init(s.State(), true);
             contest.CalculateResult(s.State());
             return ShownPlain(contest.BattleLog);
         }},
        {"the text of a won area",
         {"You are now the owner of " + kArea + " 1 and can sell food", kOwner + " 1 will now work for you.",
          "You received the cooking recipe for " + kDish + "!"},
         [&] {
             RestaurantScene s(namedGame(1));
             const std::shared_ptr<Area> area = s.State().Areas->AllAreas.at(1);
             return ShownPlain(s.State().AddBattleWon(area->Owner, area));
         }},
        {"the status lines of work and exploring",
         {"You are working for " + kOwner + " 1 for ", "\nYou are working for " + kOwner + " 1 for ",
          "You are exploring the area in " + kArea + " 1...\nYou are exploring the area in " + kArea +
              " 1..."},
         [&] {
             RestaurantScene s(namedGame(1));
             GameState& state = s.State();
             state.Areas->SetArea(state.Areas->AllAreas.at(1));
             std::string lines;
             for (const std::function<void()>& start : {std::function<void()>([&] { state.Work(); }),
                                                        std::function<void()>([&] { state.Explore(); })}) {
                 state.StopExploreOrWork();
                 start();
                 lines += ShownPlain(state.AreaActionInfo) + "\n";
                 state.Init();  // which writes the line anew
                 lines += ShownPlain(state.AreaActionInfo) + "\n";
             }
             return lines;
         }},
        {"the auto-progress log",
         {"Finished exploring area " + kArea + " 1.", "You are now the owner of " + kArea + " 1 and can",
          "Starting to explore area " + kArea + " 2."},
         [&] {
             RestaurantScene s(namedGame(1));
             GameState& state = s.State();
             state.Areas->AllAreas.at(1)->Owner->CpuBattleRecipe = nullptr;  // cooks nothing and loses
             state.Player->Fame = 1e9;
             state.Player->Preparation = 100;
             state.GameSettings->AutoAction = AutoProgressAction::Exploring;
             state.UpdateAutoProgress(500);     // explored, and the duel announced
             state.UpdateAutoProgress(120000);  // fought, won, and on to the next area
             s.Main()->ShowTab(Tabs::Map);
             state.Areas->SetArea(state.Areas->AllAreas.at(2));
             AreaMap::Show();
             s.kit.RunFor(0.2);
             if (!s.Click(UiHelper::GetChildObject(s.Find("Canvas/MapArea"), "BtnLog")))
                 return std::string("(no log)");
             s.kit.RunFor(0.2);
             return ShownAt(s, "Canvas/_BaseTools/InfoView/Scroll/Viewport/Content");
         }},
        {"an auto-progress log from a save, in the map's log and in the idle view's",
         // Its lines kept, without its NULs and CRs; an <lt> is the game's own escape of a "<".
         {"Map: <size=300>TOP</size>\n<b>Rex</b> < won.\nOlder.\n",
          "Idle: <size=300>TOP</size>\n<b>Rex</b> < won.\nOlder."},
         [&] {
             std::shared_ptr<GameState> game = GameWithRestaurants(1);
             Statistics& stats = *game->Statistic;
             stats.AutoProgressLog =
                 "<size=300>TOP</size>\r\n" + std::string(690, '\0') + "<b>Rex</b> <lt> won.\rOlder.";
             stats = Statistics(stats.Serialize());  // as a save brings it
             RestaurantScene s(game);
             s.Main()->ShowTab(Tabs::Map);
             s.State().Areas->SetArea(s.State().Areas->AllAreas.at(1));  // the log is on a rival's page
             AreaMap::Show();
             s.kit.RunFor(0.2);
             const std::string info = "Canvas/_BaseTools/InfoView/";
             if (!s.Click(UiHelper::GetChildObject(s.Find("Canvas/MapArea"), "BtnLog")))
                 return std::string("(no log on the map)");
             s.kit.RunFor(0.2);
             std::string shown = "Map: " + ShownAt(s, info + "Scroll/Viewport/Content") + "\n";
             if (!s.Click(info + "BtnBack") || !s.Click("Canvas/Hud/RightArea/BtnAfk") ||
                 !s.Click("Canvas/AfkArea/Panel/BtnLog"))
                 return shown + "(no log in the idle view)";
             s.kit.RunFor(0.2);
             return shown + "Idle: " + ShownAt(s, info + "Scroll/Viewport/Content");
         }},
        {"the notice of a poisoned guest",
         {" killed someone in your restaurant in " + kArea + " 0!"},
         [&] {
             RestaurantScene s(namedGame(1));
             GameState& state = s.State();
             Restaurant& restaurant = *state.Areas->AllAreas.front()->Restaurant;
             if (restaurant.Menu.empty()) return std::string("(no menu)");
             restaurant.Menu.front()->Ingredients->push_back(
                 std::make_shared<Ingredient>(Ingredients::Mandragora, 1.0));
             auto random = std::make_shared<FakeRandom>();
             ScopedRandom scoped(random);
             random->ints = {96};  // the restaurant is struck
             UiMain::InfoDialogs.clear();
             state.Update30Sec();
             return UiMain::InfoDialogs.empty() ? std::string("(nobody died)")
                                                : ShownPlain(UiMain::InfoDialogs.back().Text);
         }},
        {"the evolve toast",
         {kFairy + " 0 evolved and can use Research as its new skill!"},
         [] {
             std::shared_ptr<GameState> game = cook_scene::CookGame(2, 1);
             NameEverything(*game);
             game->Fairies.front()->Evolution = 1;  // the tier that evolves with a new skill
             CookScene s(game);
             if (!VisitTheFirstFairy(s) || !s.Click(cook_scene::FairyPage + "/BtnEvolve") ||
                 !ChooseSkill(s, cook_scene::EvolveRows, "Research"))
                 return std::string("(not evolved)");
             return ShownAt(s, "Canvas/_BaseTools/Toast/Text");
         }},
        {"the skill-change toast",
         {kFairy + " 0 changed her skill to Magic!"},
         [] {
             std::shared_ptr<GameState> game = cook_scene::CookGame(2, 1);
             NameEverything(*game);
             game->Fairies.front()->Evolution = 2;
             game->Fairies.front()->Skill2 = FairySkill::Research;
             CookScene s(game);
             if (!VisitTheFirstFairy(s) || !s.Click(cook_scene::FairyPage + "/BtnChangeSkill") ||
                 !ChooseSkill(s, cook_scene::ChangeSkillRows, "Magic") || !s.Ok())
                 return std::string("(not changed)");
             return ShownAt(s, "Canvas/_BaseTools/Toast/Text");
         }},
        {"the fairy's mascot place: the areas offered, the page and the question before removing it",
         {kArea + " 1\nMascot in\n" + kArea + " 1\n",
          "Do you want to remove your fairy as a mascot from " + kArea + " 1?"},
         [] {
             std::shared_ptr<GameState> game = cook_scene::CookGame(2, 1);
             NameEverything(*game);
             CookScene s(game);
             const std::string page = cook_scene::FairyPage;
             if (!VisitTheFirstFairy(s) || !s.Click(UiHelper::GetChildObject(s.Find(page), "BtnMascot")))
                 return std::string("(no mascot places)");
             NodeRef second = s.Row(cook_scene::OrderRows, 1);
             if (!second) return std::string("(no second area offered)");
             const std::string offered = ShownPlain(*UiHelper::GetText(second, "Text"));
             if (!s.Click(UiHelper::GetChildObject(second, "BtnSelect"))) return std::string("(not placed)");
             const std::string placed = ShownPlain(*UiHelper::GetText(s.Find(page), "Mascot"));
             if (!s.Click(UiHelper::GetChildObject(s.Find(page), "BtnMascot")))
                 return std::string("(no question)");
             return offered + "\n" + placed + "\n" + ShownAt(s, "Canvas/_BaseTools/BgDialog/TextMessage");
         }},
        {"the tooltip of the player's own staff row",
         {kCook + " (Cook)"},
         [&] {
             std::shared_ptr<GameState> game = namedGame(1);
             game->Areas->AllAreas.front()->Restaurant->Staff->AddCook(game->Player);
             game->GameSettings->ShowTooltips = true;
             game->Init();
             RestaurantScene s(game);
             if (!s.OpenHub(0, "BtnStaff")) return std::string("(no staff tab)");
             for (const NodeRef& row : s.Rows(restaurant_scene::StaffRows)) {
                 NodeRef name = UiHelper::GetChildObject(row, "TextName");
                 if (ShownPlain(*name->Get<Text>()) != kCook + " (You)") continue;
                 if (!s.kit.Hover(name)) return std::string("(not hovered)");
                 s.kit.Frame();
                 return ShownAt(s, "Canvas/_BaseTools/ToolTip/TextHeader");
             }
             return std::string("(no row of the player's own)");
         }},
        {"the hire dialog, its toast and the question before firing",
         {kStaff + " for hire", "You hired " + kStaff + " for hire!", "Fire " + kStaff},
         [&] {
             std::shared_ptr<GameState> game = namedGame(1);
             Cook& offered = *game->Staff->Cooks.front();
             offered.NameIndex = 101;  // offered from the first owned area on
             offered.SetName(kStaff + " for hire");
             RestaurantScene s(game);
             if (!s.OpenHub(0, "BtnStaff") || !s.Click(restaurant_scene::StaffArea + "/BtnHire"))
                 return std::string("(no hire dialog)");
             NodeRef row = s.Row(restaurant_scene::HireRows, 0);
             if (!row) return std::string("(nobody offered)");
             const std::string listed = ShownPlain(*UiHelper::GetText(row, "Name"));
             if (!s.Click(UiHelper::GetChildObject(row, "BtnHire"))) return std::string("(not hired)");
             const std::string hired = ShownAt(s, "Canvas/_BaseTools/Toast/Text");
             if (!s.Click(UiHelper::GetChildObject(s.Row(restaurant_scene::StaffRows, 0), "BtnFire")))
                 return std::string("(no question)");
             return listed + "\n" + hired + "\n" + ShownAt(s, "Canvas/_BaseTools/BgDialog/TextHeader");
         }},
        {"the hub's toast that names an owner to beat",
         {"You need to defeat " + kOwner + " 1 in a cooking challenge"},
         [&] {
             RestaurantScene s(namedGame(3));
             const std::string header = restaurant_scene::HubArea + "/Header/";
             if (!s.OpenHub(0) || !s.Click(header + "BtnNext")) return std::string("(no second hub)");
             s.AreaAt(1).IsPlayerProperty = false;  // lost since the hub was built
             if (!s.Click(header + "BtnNext")) return std::string("(no next)");
             return ShownAt(s, "Canvas/_BaseTools/Toast/Text");
         }},
        {"the toast of an advertising campaign",
         {"You started an advertisment campaign for " + kRestaurant + "!"},
         [&] {
             RestaurantScene s(namedGame(1));
             s.Main()->ShowTab(Tabs::Map);
             s.State().Areas->FirstArea();
             AreaMap::Show();
             s.kit.RunFor(0.2);
             if (!s.Click("Canvas/MapArea/Areas/Buttons/BtnExplore") ||
                 !s.Click("Canvas/DialogAdvertise/Panel/Ad1/BtnStart") ||
                 !s.Click(restaurant_scene::ConfirmOk))
                 return std::string("(no campaign)");
             return ShownAt(s, "Canvas/_BaseTools/Toast/Text");
         }},
        {"a challenger's row",
         {kOwner + " of the challengers"},
         [] {
             std::shared_ptr<GameState> game = cook_scene::CookGame(12);
             game->Statistic->ChallengerTimer = 2 * Conv::OneHourMs;
             CookScene s(game);
             if (!s.OpenTrain("BtnChallenger")) return std::string("(no challengers)");
             for (const std::shared_ptr<Cook>& challenger : s.State().Challengers)
                 challenger->SetName(kOwner + " of the challengers");
             AreaTrainings::Show();
             s.kit.RunFor(0.2);
             Ref<Text> name = UiHelper::GetText(s.Row(cook_scene::ChallengerRows, 0), "Name");
             return name ? ShownPlain(*name) : std::string("(no challenger row)");
         }},
        {"the map's line on the kitchen the player cooks in",
         {"You are working at your restaurant in " + kArea + " 0 as a cook."},
         [&] {
             std::shared_ptr<GameState> game = namedGame(2);
             game->Areas->AllAreas.front()->Restaurant->Staff->AddCook(game->Player);
             game->Init();
             RestaurantScene s(game);
             s.Main()->ShowTab(Tabs::Map);
             s.State().Areas->SetArea(s.State().Areas->AllAreas.at(1));
             AreaMap::Show();
             s.kit.RunFor(0.2);
             Ref<Text> line = UiHelper::GetText(s.Find("Canvas/MapArea"), "TextPlayerInfo");
             return line ? ShownPlain(*line) : std::string("(no line)");
         }},
        {"a menu entry's information and the question before its recipe is deleted",
         {"Area\n" + kArea + " 0\n", "This recipe is used in: " + kArea + " 0, "},
         [] {
             std::shared_ptr<GameState> game = research_scene::ResearchGame();
             NameEverything(*game);
             RestaurantScene s(game);
             if (!s.OpenHub(0) || s.RestaurantAt(0).Menu.empty()) return std::string("(no menu)");
             const std::string id = s.RestaurantAt(0).Menu.front()->Id();
             if (!s.Click(UiHelper::GetChildObject(s.Row(restaurant_scene::MenuRows, 0), "BtnEdit")))
                 return std::string("(no information)");
             const NodeRef info = s.Find("Canvas/DialogRecipeInfo");
             const std::string shown = ShownPlain(*UiHelper::GetText(info, "Restaurants")) + "\n" +
                                       ShownPlain(*UiHelper::GetText(info, "RestaurantsValue")) + "\n";
             for (const std::shared_ptr<Recipe>& recipe : s.State().Recipes) {
                 if (recipe->Id() != id) continue;
                 s.Main()->DeleteRecipe(recipe, nullptr);
                 s.kit.Frame();
                 return shown + ShownAt(s, "Canvas/_BaseTools/BgDialog/TextMessage");
             }
             return std::string("(no master recipe)");
         }},
        {"a research slot's menus",
         {"You use this recipe in the menu of your restaurants in:\n" + kArea + " 0"},
         [] {
             std::shared_ptr<GameState> game = research_scene::ResearchGame();
             NameEverything(*game);
             research_scene::ResearchScene s(game);
             const std::vector<std::shared_ptr<Recipe>>& menu = s.RestaurantAt(0).Menu;
             if (menu.empty()) return std::string("(no menu)");
             s.SlotIds().front() = menu.front()->Id();
             s.State().SetRecipesForResearch();
             if (!s.Open()) return std::string("(no research tab)");
             NodeRef count = s.Slot(0) ? s.Slot(0)->Find("Count") : NodeRef();
             Ref<MouseOver> tooltip = count ? count->Get<MouseOver>() : Ref<MouseOver>();
             return tooltip ? ShownPlain(tooltip->ToolTipText) : std::string("(no tooltip)");
         }},
        {"the trainings' line and the sub-tabs that wait for an area",
         {"Challengers come once you own " + kArea + " 5, the training centre opens once you own " + kArea +
              " 11.",
          "You need to own " + kArea + " 11 to be able", "You need to own " + kArea + " 5 before"},
         [] {
             std::shared_ptr<GameState> game = cook_scene::CookGame(5);
             NameEverything(*game);
             CookScene s(game);
             if (!s.OpenTrain()) return std::string("(no trainings)");
             std::string shown = ShownAt(s, cook_scene::TrainPanel + "/TextIntro");
             for (const char* tab : {"BtnBuildings", "BtnChallenger"}) {
                 NodeRef node = s.Find(cook_scene::TrainPanel + "/TabRow/" + tab);
                 Ref<MouseOver> tooltip = node ? node->Get<MouseOver>() : Ref<MouseOver>();
                 shown += "\n" + (tooltip ? ShownPlain(tooltip->ToolTipText) : std::string("(no tooltip)"));
             }
             return shown;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string shown = c.shown();
        for (const std::string& typed : c.typed)
            EXPECT_NE(shown.find(typed), std::string::npos) << typed << "\nin: " << shown;
    }
}

// A title read from a save is text like a name: its markup shows as typed, on the main screen's name
// line and on the statistics' cook page alike, and the line keeps the height of a plain title.
TEST(PlayerNames, ATitleOfMarkupShowsAsTypedOnTheNameLineAndTheStatsPanelAtTheirLinesHeight) {
    const std::string line = "Canvas/Hud/AreaAvatar/TextNameTitle";
    const std::string panel = "Canvas/StatsArea/TextName";
    MainScene s(MapGame(), [] { AreaStats::show = false; });
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    s.Main()->ShowTab(Tabs::Stats);
    s.kit.RunFor(1.1);
    ASSERT_EQ(ShownAt(s, line), "Tester, Newbie Cook");
    ASSERT_EQ(ShownAt(s, panel), "Tester, Newbie Cook");
    const float lineHeight = s.kit.Get<Text>(line)->PreferredHeight();
    const float panelHeight = s.kit.Get<Text>(panel)->PreferredHeight();

    const std::string title = "<size=300>Boss</size>";
    App::State->CurrentTitle = title;
    s.kit.RunFor(1.1);  // the name line's refresh, and the statistics' rebuild once a second
    EXPECT_EQ(ShownAt(s, line), "Tester, " + title);
    EXPECT_EQ(ShownAt(s, panel), "Tester, " + title);
    // Laid out on one line, as wide as it needs: the longer text may wrap in its box, but each line
    // keeps the text's own size.
    EXPECT_FLOAT_EQ(s.kit.Get<Text>(line)->PreferredHeightAt(10000), lineHeight);
    EXPECT_FLOAT_EQ(s.kit.Get<Text>(panel)->PreferredHeightAt(10000), panelHeight);
}
