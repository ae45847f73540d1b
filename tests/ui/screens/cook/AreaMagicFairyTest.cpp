// The fairy page over the real main scene: a fairy's whole life (unlocked, fed, evolved, given skills and
// growth, placed as a mascot and taken away), its neighbours, renaming, the feeding limit, the evolution
// tiers and dialogs, the skill change, the magic token and the mascot places, each with its refusals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Actions.h"
#include "core/Conv.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/FairySkill.h"
#include "tests/ui/screens/cook/CookScene.h"
#include "ui/framework/UiMain.h"

using namespace cook_scene;

namespace {

// The recipe list sits directly under the canvas and not inside the fairy page, so its buttons are
// clicked by this full path and not through Press.
const std::string RecipeList = "Canvas/DialogRecipes";
const std::string RecipeRows = "Canvas/DialogRecipes/AreaRecipes";

// Drives the fairy page from the list: Visit opens a fairy, Press clicks buttons on its page, and
// Offered and Choose work on the rows of either skill dialog. They hand back assertion results, so
// a failed step stops the test where it happens.
struct FairyScene : CookScene {
    explicit FairyScene(std::shared_ptr<GameState> state) : CookScene(std::move(state)) {}

    // Visits the fairy of the list's row `row` (the unlocked fairies come first, in the model's order).
    ::testing::AssertionResult Visit(size_t row = 0) {
        if (::testing::AssertionResult opened = OpenMagic(); !opened) return opened;
        return Click(UiHelper::GetChildObject(Row(FairyRows, row), "BtnAction"));
    }
    ::testing::AssertionResult Press(const std::string& button) { return Click(FairyPage + "/" + button); }
    // Searches the page by name and also reads texts while the page is hidden, which one test uses
    // to follow a value after going back to the list.
    std::string Shown(const std::string& text) const { return TextIn(Find(FairyPage), text); }
    bool ButtonShown(const std::string& button) const { return Active(FairyPage + "/" + button); }
    // The names of the skills a skill dialog's rows offer, in order.
    std::vector<std::string> Offered(const std::string& rows) const {
        std::vector<std::string> names;
        for (const NodeRef& row : Rows(rows))
            names.push_back(TextIn(row, "Name"));
        return names;
    }
    ::testing::AssertionResult Choose(const std::string& rows, const std::string& skill) {
        for (const NodeRef& row : Rows(rows)) {
            if (TextIn(row, "Name") == skill) return Click(UiHelper::GetChildObject(row, "BtnSelect"));
        }
        return ::testing::AssertionFailure() << skill << " is not offered";
    }
    // The toast the main screen shows for the model (a fairy's feeding report or refusal).
    std::string MainToast() {
        kit.Frame();
        return Toast().empty() ? UiMain::ToastText : Toast();
    }
};

// A game whose first `unlocked` fairies are unlocked, with medals and tokens to spend.
std::shared_ptr<GameState> FairyGame(int unlocked = 1, double medals = 500, double tokens = 3) {
    std::shared_ptr<GameState> state = CookGame(3, unlocked);
    state->Upgrades->CookingMedals = medals;
    state->Upgrades->MagicTokens = tokens;
    return state;
}

}  // namespace

TEST(AreaMagicFairy, AFairysPageFollowsItThroughItsWholeLife) {
    // Two tokens, each with its use: one unlocks the fairy and the other buys growth, so the token
    // button must be gone afterwards.
    std::shared_ptr<GameState> state = FairyGame(0, 500, 2);
    // An empty store, so that the feeding below is not refused.
    state->Fairies[0]->FeedCoolDown = 0;
    // The recipe list opens filtered by the wished theme. Taking the theme of a dish the player
    // owns makes sure that it has at least one row.
    state->Fairies[0]->WantedDish = state->Recipes.front()->Theme;
    FairyScene s(state);
    GameState& game = s.State();
    std::shared_ptr<Fairy> fire = game.Fairies[0];

    // Unlocked with a token, its page opens.
    ASSERT_TRUE(s.Visit(0));
    ASSERT_TRUE(s.Ok());
    ASSERT_TRUE(fire->IsUnlocked);
    ASSERT_TRUE(s.Active(FairyPage));
    EXPECT_EQ(s.Shown("Name"), "Fire Fairy");
    EXPECT_EQ(CookScene::SpriteIn(s.Find(FairyPage), "Image"), fire->ImagePath());
    EXPECT_FALSE(s.ButtonShown("BtnChangeSkill")) << "no second skill yet";
    EXPECT_TRUE(s.ButtonShown("BtnToken"));

    // Fed a dish of its wish from the recipe list.
    ASSERT_TRUE(s.Press("BtnFeed"));
    ASSERT_TRUE(s.Active(RecipeList));
    EXPECT_EQ(s.TextAt(RecipeList + "/Header"),
              "Fire Fairy wants to eat a " + ToString(fire->WantedDish) + " dish.");
    EXPECT_EQ(UiBase::ShownTheme, fire->WantedDish);
    EXPECT_EQ(UiBase::ShownOrder, Orders::Quality);
    // Copied before the meal, because how much it adds depends on the dish. The test asks only
    // that the growth rises.
    const CDouble growth = fire->MagicGrowth;
    ASSERT_FALSE(s.Rows(RecipeRows).empty());
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(s.Row(RecipeRows, 0), "BtnSelect")));
    EXPECT_FALSE(s.Active(RecipeList));
    EXPECT_GT(fire->MagicGrowth, growth);
    EXPECT_EQ(game.Statistic->FairyFeedsInTimer, CDouble(1));
    EXPECT_EQ(s.Shown("GrowthValue"),
              fire->MagicGrowth.ToGuiText(false) + " / " + fire->TotalMagicGrowth().ToGuiText(false));

    // A token for growth, then the evolutions: tier 0 plainly, tier 1 with the second skill.
    fire->MagicGrowth = 2000;
    ASSERT_TRUE(s.Press("BtnToken"));
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(fire->MagicGrowth, CDouble(2200));
    EXPECT_EQ(game.Upgrades->MagicTokens, CDouble(0));
    EXPECT_FALSE(s.ButtonShown("BtnToken")) << "no token left";
    ASSERT_TRUE(s.Press("BtnEvolve"));
    EXPECT_EQ(s.DialogHeader(), "Evolve Fire Fairy");
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(fire->Evolution, CDouble(1));
    EXPECT_EQ(s.Toast(), "Fire Fairy can now meditate faster!");
    ASSERT_TRUE(s.Press("BtnEvolve"));
    ASSERT_TRUE(s.Active(EvolveDialog));
    ASSERT_TRUE(s.Choose(EvolveRows, "Research"));
    EXPECT_EQ(fire->Evolution, CDouble(2));
    EXPECT_EQ(fire->Skill2, FairySkill::Research);
    EXPECT_EQ(s.Toast(), "Fire Fairy evolved and can use Research as its new skill!");
    // The plain evolution costs 15 medals and the one with a skill 35, so 450 are left. The skill
    // change below takes another 100, which gives 350.
    EXPECT_EQ(game.Upgrades->CookingMedals, CDouble(500 - 15 - 35));
    EXPECT_EQ(CookScene::SpriteIn(s.Find(FairyPage), "Image"), fire->ImagePath()) << "a new look from tier 2";

    // The second skill changed for medals.
    ASSERT_TRUE(s.ButtonShown("BtnChangeSkill"));
    ASSERT_TRUE(s.Press("BtnChangeSkill"));
    ASSERT_TRUE(s.Choose(ChangeSkillRows, "Magic"));
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(fire->Skill2, FairySkill::Magic);
    EXPECT_EQ(game.Upgrades->CookingMedals, CDouble(350));
    // The page refreshes its live values as the scene runs, so the new skill's text is read a
    // moment later.
    s.kit.RunFor(0.1);
    EXPECT_EQ(s.Shown("Skill2Value"),
              "Magic boost " + fire->SkillBoost(FairySkill::Magic).ToGuiText(false) + "%");

    // A mascot of the second restaurant, its prices raised at once, then taken away again.
    Restaurant& second = *game.Areas->AllAreas[1]->Restaurant;
    ASSERT_FALSE(second.Menu.empty());
    // The price without a mascot, copied so that it can be compared both after the mascot arrives
    // and after it has left.
    const CDouble plain = second.Menu.front()->SellPrice;
    ASSERT_TRUE(s.Press("BtnMascot"));
    ASSERT_TRUE(s.Active(OrderDialog));
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(s.Row(OrderRows, 1), "BtnSelect")));
    // The area number counts from 1, with 0 for no area: row 1 of the dialog is AllAreas[1] and is
    // stored as 2.
    EXPECT_EQ(fire->MascotInArea, 2);
    EXPECT_EQ(second.FairyMascot, fire);
    EXPECT_GT(second.Menu.front()->SellPrice, plain);
    EXPECT_EQ(s.Shown("Mascot"), "Mascot in\n" + game.Areas->AllAreas[1]->Name);
    ASSERT_TRUE(s.Press("BtnMascot"));
    EXPECT_EQ(s.DialogMessage(),
              "Do you want to remove your fairy as a mascot from " + game.Areas->AllAreas[1]->Name + "?");
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(fire->MascotInArea, 0);
    EXPECT_EQ(second.FairyMascot, nullptr);
    // Exactly the old price, so the boost is taken off completely and repeated placing and
    // removing cannot let prices drift.
    EXPECT_EQ(second.Menu.front()->SellPrice, plain);
    EXPECT_EQ(s.Shown("Mascot"), "");

    ASSERT_TRUE(s.Press("BtnBack"));
    EXPECT_TRUE(s.Active(MagicArea + "/ListArea"));
    EXPECT_FALSE(s.Active(FairyPage));
}

// A feeding on a fairy's page changes the average of good feedings: the page shows none, and the list
// shows the new one when the player comes back.
TEST(AreaMagicFairy, TheAverageOfGoodFeedingsShowsOnTheListOnlyWhereItIsCurrent) {
    std::shared_ptr<GameState> state = FairyGame(1);
    // Hungry from the start, so that the single feeding is accepted.
    state->Fairies[0]->FeedCoolDown = 0;
    // All recipes get the wished theme, so whichever dish stands in the first row counts as a good
    // feeding.
    for (const std::shared_ptr<Recipe>& recipe : state->Recipes)
        recipe->Theme = state->Fairies[0]->WantedDish;
    FairyScene s(state);
    const std::string average = MagicArea + "/ListArea/AvgFeedingsBox/AvgFeedings";
    ASSERT_TRUE(s.OpenMagic());
    EXPECT_TRUE(s.Active(average));
    EXPECT_EQ(s.TextAt(average), "Average good feedings: 0");

    ASSERT_TRUE(s.Visit(0));
    ASSERT_TRUE(s.Press("Actions/BtnFeed"));
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(s.Row(RecipeRows, 0), "BtnSelect")));
    // Confirms that the average did change before the page is checked. A feeding that did not
    // count would otherwise make the next check pass for nothing.
    ASSERT_EQ(s.State().AvgGoodFeedings().ToLong(), 1);
    // Looked up from the canvas by name and tested with ActiveInTree, because a node can be
    // switched on itself and still be hidden by an inactive parent.
    EXPECT_FALSE(UiHelper::GetChildObject(s.Find("Canvas"), "AvgFeedings")->ActiveInTree())
        << "the fairy's page shows no average";

    ASSERT_TRUE(s.Press("BtnBack"));
    EXPECT_TRUE(s.Active(average));
    EXPECT_EQ(s.TextAt(average), "Average good feedings: 1");
}

TEST(AreaMagicFairy, ThePageShowsTheValuesSkillsBarsAndMascotPlaceAndTheirTooltips) {
    std::shared_ptr<GameState> state = FairyGame(2);
    // The second fairy is used, and its values differ from a new fairy's, so a page that showed
    // the first fairy or default values would fail.
    Fairy& water = *state->Fairies[1];
    water.Level = 3;
    water.Magic = 1234;
    water.MagicGrowth = 12.5;
    water.Experience = 700;
    water.Skill2 = FairySkill::Battle;
    // Tier 2 comes with a second skill but not yet a third, so the page shows one filled slot and
    // one that reads Locked.
    water.Evolution = 2;
    // Area number 3 is AllAreas[2], whose name the page must show.
    water.MascotInArea = 3;
    water.FeedCoolDown = water.TotalHungerTime * CDouble(0.25);
    // Runs after the fairy's values are set, so that the model starts with the mascot already
    // placed.
    state->Init();
    FairyScene s(state);
    ASSERT_TRUE(s.Visit(1));
    EXPECT_EQ(s.Shown("Name"), "Water Fairy");
    EXPECT_EQ(s.Shown("LevelValue"), "3");
    EXPECT_EQ(s.Shown("MagicValue"), "1,234");
    EXPECT_EQ(s.Shown("GrowthValue"), "12.5 / " + water.TotalMagicGrowth().ToGuiText(false));
    EXPECT_EQ(s.Shown("Skill1Value"),
              "Research boost: " + water.SkillBoost(FairySkill::Research).ToGuiText(false) + "%");
    EXPECT_EQ(s.Shown("Skill2Value"),
              "Battle boost " + water.SkillBoost(FairySkill::Battle).ToGuiText(false) + "%");
    EXPECT_EQ(s.Shown("Skill3Value"), "Locked");
    EXPECT_EQ(s.Shown("Mascot"), "Mascot in\n" + s.State().Areas->AllAreas[2]->Name);
    // The bar texts are compared with the model's own, so this checks that each bar is tied to the
    // right value and not how the percentages are worked out.
    EXPECT_EQ(CookScene::TextIn(s.Find(FairyPage + "/Bars/SliderHunger"), "TextProgress"),
              water.PercentTextHunger());
    EXPECT_EQ(CookScene::TextIn(s.Find(FairyPage + "/Bars/SliderExperience"), "TextProgress"),
              water.PercentTextLevel());
    EXPECT_TRUE(s.ButtonShown("BtnChangeSkill"));

    const std::string page = FairyPage + "/";
    EXPECT_EQ(s.TooltipAt(page + "Values/RowLevel/Level").substr(0, 8), "Level | ");
    EXPECT_EQ(s.TooltipAt(page + "Skills/RowSkill3/Skill3"), "None | This skill is not unlocked yet.");
    EXPECT_EQ(s.TooltipAt(page + "Skills/RowSkill2/Skill2"),
              "Battle | " + water.SkillDescription(FairySkill::Battle));
    EXPECT_EQ(s.TooltipAt(page + "Bars/SliderExperience"),
              "Experience | You will receive 1 experience for each magic growth after a full meditation "
              "bar.\n700 / "
              "3,000.");
    // The two numbers in this text belong together: a meal adds 12.5%, so 87.5% is the fullest
    // store that can take a whole one.
    EXPECT_EQ(s.TooltipAt(page + "Actions/BtnFeed"),
              "Feed | Each time you feed your fairy, the satiation bar increases by 12.5%. You can't feed "
              "the fairy if "
              "the bar is higher than 87.5%.\nFeeding the pet will increase the magic growth depending on "
              "the food.\n"
              "Water Fairy wants to eat a " +
                  ToString(water.WantedDish) + " dish.");
    EXPECT_EQ(
        s.TooltipAt(page + "Actions/BtnEvolve"),
        "Evolve | Each creature can evolve four times. The image changes on the second and fourth time.\n" +
            water.EvolutionInfo() +
            "\nYou can also use Magic Tokens to increase the growth by 10%, with a minimum of 100 and "
            "maximum "
            "of 1,000.");

    // The live values follow the fairy, also once the list is back.
    water.Magic = 5000;
    water.Experience = 1500;
    s.kit.RunFor(0.1);
    EXPECT_EQ(s.Shown("MagicValue"), "5,000");
    EXPECT_TRUE(s.TooltipAt(page + "Bars/SliderExperience").find("1,500 / 3,000.") != std::string::npos);
    ASSERT_TRUE(s.Press("BtnBack"));
    water.Level = 4;
    s.kit.RunFor(0.1);
    EXPECT_EQ(s.Shown("LevelValue"), "4");
}

TEST(AreaMagicFairy, PreviousAndNextGoRoundTheUnlockedFairiesOnly) {
    {
        // With one fairy unlocked there is nowhere to go, so both arrows are hidden.
        FairyScene s(FairyGame(1));
        ASSERT_TRUE(s.Visit(0));
        EXPECT_FALSE(s.ButtonShown("BtnPrev"));
        EXPECT_FALSE(s.ButtonShown("BtnNext"));
    }
    std::shared_ptr<GameState> state = FairyGame(0);
    // Unlocked with gaps between them, so stepping to the next index would land on a locked fairy.
    // The list's rows 0, 1 and 2 are fairies 2, 5 and 8.
    for (size_t i : {2u, 5u, 8u})
        state->Fairies[i]->IsUnlocked = true;
    FairyScene s(state);
    ASSERT_TRUE(s.Visit(2));
    EXPECT_EQ(s.Shown("Name"), "Green Plant");
    ASSERT_TRUE(s.ButtonShown("BtnPrev") && s.ButtonShown("BtnNext"));
    // From fairy 8 the next unlocked one is fairy 2, by way of the end of the list. The steps back
    // then go to 8 and on to 5.
    ASSERT_TRUE(s.Press("BtnNext"));
    EXPECT_EQ(s.Shown("Name"), "Wood Fairy") << "from the last to the first";
    ASSERT_TRUE(s.Press("BtnPrev"));
    EXPECT_EQ(s.Shown("Name"), "Green Plant") << "from the first to the last";
    ASSERT_TRUE(s.Press("BtnPrev"));
    EXPECT_EQ(s.Shown("Name"), "Dark Cat");
    EXPECT_EQ(s.Magic()->SelectedFairy, s.State().Fairies[5]);
}

TEST(AreaMagicFairy, ARenameLeftOpenIsClosedWhenAnotherFairyIsShown) {
    FairyScene s(FairyGame(2));
    std::shared_ptr<Fairy> fire = s.State().Fairies[0];
    std::shared_ptr<Fairy> water = s.State().Fairies[1];
    ASSERT_TRUE(s.Visit(0));
    const std::string input = FairyPage + "/Card/NameInput";
    EXPECT_FALSE(s.Active(input));
    // The same button opens the input and, once it reads Finish, takes the name. Each rename in
    // this test therefore presses it twice.
    ASSERT_TRUE(s.Press("Card/BtnRename"));
    ASSERT_TRUE(s.Active(input));
    EXPECT_EQ(s.kit.Get<InputField>(input)->GetText(), "Fire Fairy");
    EXPECT_EQ(CookScene::LabelIn(s.Find(FairyPage), "BtnRename"), "Finish");
    // Typed but not finished. Going to the next fairy drops this text, so neither fairy may end up
    // with it.
    ASSERT_TRUE(s.Enter(input, "Sparky"));

    // Next before Finish: the other fairy's page has no open input, and Finish cannot name it.
    ASSERT_TRUE(s.Press("BtnNext"));
    EXPECT_EQ(s.Shown("Name"), "Water Fairy");
    EXPECT_FALSE(s.Active(input));
    EXPECT_EQ(CookScene::LabelIn(s.Find(FairyPage), "BtnRename"), "Rename");
    // Opened again on the second fairy to see what the input holds. If "Sparky" were still in it,
    // the next press would give that name to the wrong fairy.
    ASSERT_TRUE(s.Press("Card/BtnRename"));
    EXPECT_EQ(s.kit.Get<InputField>(input)->GetText(), "Water Fairy") << "the input holds this fairy's name";
    ASSERT_TRUE(s.Press("Card/BtnRename"));
    EXPECT_EQ(water->Name, "Water Fairy");
    EXPECT_EQ(fire->Name, "Fire Fairy");

    // A rename finished on its own page takes the name, an empty one included.
    for (const std::string& name : {std::string("Bubbles"), std::string()}) {
        ASSERT_TRUE(s.Press("Card/BtnRename"));
        ASSERT_TRUE(s.Enter(input, name));
        ASSERT_TRUE(s.Press("Card/BtnRename"));
        EXPECT_EQ(water->Name, name);
        EXPECT_EQ(s.Shown("Name"), name);
        EXPECT_FALSE(s.Active(input));
    }
}

TEST(AreaMagicFairy, AFairyIsFedFromAStoreOf87AndAHalfPercentOrLess) {
    struct Case {
        double roomMs;
        bool fed;
    };
    // Three hours of room is the 12.5% one meal fills, which puts the full store at 24 hours. The
    // second case has 86,400 ms less room, 0.1% of the store, so it stands at 87.6% and is
    // refused. Those 86 seconds are also its margin: the scene must reach the click before that
    // much has drained.
    for (const Case& c : {Case{3.0 * Conv::OneHourMs, true}, Case{3.0 * Conv::OneHourMs - 86400, false}}) {
        SCOPED_TRACE(c.roomMs);
        std::shared_ptr<GameState> state = FairyGame(1);
        Fairy& fire = *state->Fairies[0];
        // The store only empties, so the room at the click is at least this much.
        fire.FeedCoolDown = fire.TotalHungerTime - CDouble(c.roomMs);
        FairyScene s(state);
        ASSERT_TRUE(s.Visit(0));
        // The text is static and may still hold a message from an earlier test, which MainToast
        // would return as if it came from this click.
        UiMain::ToastText.clear();
        ASSERT_TRUE(s.Press("Actions/BtnFeed"));
        EXPECT_EQ(s.Active(RecipeList), c.fed);
        if (!c.fed) {
            EXPECT_EQ(s.MainToast(), "Fire Fairy is not hungry yet.");
        }
    }

    // Leaving the list without a dish feeds nothing.
    FairyScene s(FairyGame(1));
    ASSERT_TRUE(s.Visit(0));
    ASSERT_TRUE(s.Press("Actions/BtnFeed"));
    ASSERT_TRUE(s.Click(RecipeList + "/BtnBack"));
    EXPECT_EQ(s.State().Statistic->FairyFeedsInTimer, CDouble(0));
    // The recipe list is shared, and the waiting action tells it what a chosen dish is for. It is
    // static, so if it stayed set, a later choice could still be taken as a meal.
    EXPECT_EQ(UiMain::NextAction, Actions::None);
}

TEST(AreaMagicFairy, EachTierEvolvesByTheQuestionOrTheSkillDialogItCallsFor) {
    // Each pair is a tier and whether its evolution opens the skill dialog. Tiers 1 and 3 do, as
    // they fill the second and third slot. The others ask a plain question, and 4 and 7 show that
    // this goes on for higher tiers.
    const std::pair<double, bool> tiers[] = {{0, false}, {1, true},  {2, false},
                                             {3, true},  {4, false}, {7, false}};
    for (const auto& [tier, skillDialog] : tiers) {
        SCOPED_TRACE(tier);
        // 1,000 medals and 10,000 growth cover the price of each tier in the table, so no case is
        // refused for its cost.
        std::shared_ptr<GameState> state = FairyGame(1, 1000);
        Fairy& fire = *state->Fairies[0];
        fire.Evolution = tier;
        fire.MagicGrowth = 10000;
        FairyScene s(state);
        ASSERT_TRUE(s.Visit(0));
        ASSERT_TRUE(s.Press("Actions/BtnEvolve"));
        EXPECT_EQ(s.Active(EvolveDialog), skillDialog);
        // Exactly one of the two may be open, so a tier that brought up both would fail as well.
        EXPECT_EQ(s.DialogShown(), !skillDialog);
        if (skillDialog) {
            // Every skill but None, the first one, Defender and Medals; the second one may come back.
            EXPECT_EQ(s.Offered(EvolveRows),
                      (std::vector<std::string>{"Training", "Research", "Pupil", "Mascot", "Secret",
                                                "Combination", "Magic"}));
            EXPECT_EQ(CookScene::TextIn(s.Find(EvolveDialog), "Info"), fire.EvolutionInfo());
            // A spare fairy with the same type, one tier higher, gives the picture the dialog
            // should promise. The real fairy is not evolved to find it out.
            Fairy after;
            after.Type = fire.Type;
            after.Evolution = tier + 1;
            EXPECT_EQ(CookScene::SpriteIn(s.Find(EvolveDialog), "FairyAfter"), after.ImagePath());
            ASSERT_TRUE(s.Choose(EvolveRows, "Pupil"));
            EXPECT_FALSE(s.Active(EvolveDialog));
            // Leaving tier 1 fills the second slot and leaving tier 3 the third, so the slot
            // depends on the tier before the evolution.
            EXPECT_EQ(tier < 2 ? fire.Skill2 : fire.Skill3, FairySkill::Pupil);
            EXPECT_EQ(s.Toast(), "Fire Fairy evolved and can use Pupil as its new skill!");
        } else {
            EXPECT_EQ(s.DialogMessage(), "Do you want to evolve Fire Fairy?\n\n" + fire.EvolutionInfo());
            ASSERT_TRUE(s.Ok());
            EXPECT_EQ(s.Toast(), "Fire Fairy can now meditate faster!");
            // No skill was set up, so at tiers 2, 4 and 7 the slot is still empty here, and a
            // plain evolution must leave it so.
            EXPECT_EQ(fire.Skill2, FairySkill::None);
        }
        EXPECT_EQ(fire.Evolution, CDouble(tier + 1));
    }
}

TEST(AreaMagicFairy, AnEvolutionThatCannotHappenSaysWhyAndAssignsNoSkill) {
    struct Case {
        const char* name;
        double tier;
        double growth;
        double medals;
        std::function<void(GameState&)> meanwhile;  // between the question and its answer
        const char* toast;
    };
    // 10 medals are too few for both prices it is used with, 15 at tier 0 and 35 at tier 1.
    const auto spendMedals = [](GameState& g) { g.Upgrades->CookingMedals = 10; };
    // 500 would do for tier 0, which needs 300, but not for tier 1, which needs 1,000.
    const auto loseGrowth = [](GameState& g) { g.Fairies[0]->MagicGrowth = 500; };
    // The first two cases are one short of the limit, 299 of 300 growth and 59 of 60 medals, and
    // are refused at the click. The other three can pay when the dialog opens and lose the means
    // before they answer.
    const Case cases[] = {
        {"too little growth", 0, 299, 100, nullptr, "Your fairy needs to have at least 300 Magic Growth!"},
        {"too few medals", 2, 5000, 59, nullptr, "You need to have at least 60 cooking medals!"},
        {"medals gone before the plain question's OK", 0, 400, 100, spendMedals,
         "You need to have at least 15 cooking medals!"},
        {"medals gone before the skill is chosen", 1, 2000, 100, spendMedals,
         "You need to have at least 35 cooking medals!"},
        {"growth gone before the skill is chosen", 1, 2000, 100, loseGrowth,
         "Your fairy needs to have at least 1,000 Magic Growth!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = FairyGame(1, c.medals);
        Fairy& fire = *state->Fairies[0];
        fire.Evolution = c.tier;
        fire.MagicGrowth = c.growth;
        FairyScene s(state);
        ASSERT_TRUE(s.Visit(0));
        ASSERT_TRUE(s.Press("Actions/BtnEvolve"));
        // An empty function means that nothing happens in between, so the refusal must come at the
        // click and no dialog may open.
        if (c.meanwhile) {
            c.meanwhile(s.State());
            // The tier decides which dialog is waiting, tier 1 the skills and tier 0 the question,
            // so the answer is given to whichever is open.
            if (s.Active(EvolveDialog)) {
                ASSERT_TRUE(s.Choose(EvolveRows, "Research"));
                // The dialog closes on a refusal too, so the player does not stay in front of a
                // choice that cannot be paid for.
                EXPECT_FALSE(s.Active(EvolveDialog));
            } else {
                ASSERT_TRUE(s.Ok());
            }
        } else {
            EXPECT_FALSE(s.DialogShown());
            EXPECT_FALSE(s.Active(EvolveDialog));
        }
        EXPECT_EQ(s.Toast(), c.toast);
        EXPECT_EQ(fire.Evolution, CDouble(c.tier));
        // The skill and the tier must change together. A skill set before the price is checked
        // would be left behind here, free of charge.
        EXPECT_EQ(fire.Skill2, FairySkill::None);
        EXPECT_EQ(fire.Skill3, FairySkill::None);
    }
}

TEST(AreaMagicFairy, TheSecondSkillChangesForAHundredMedalsCheckedAgainAtOk) {
    std::shared_ptr<GameState> state = FairyGame(1, 250);
    Fairy& fire = *state->Fairies[0];
    // The list expected below has no Battle because it is the first skill. If the fairy's first
    // skill changed, the test would stop here with a clear cause.
    ASSERT_EQ(fire.Skill1, FairySkill::Battle);
    fire.Evolution = 2;
    fire.Skill2 = FairySkill::Research;
    FairyScene s(state);
    ASSERT_TRUE(s.Visit(0));
    ASSERT_TRUE(s.Press("Actions/BtnChangeSkill"));
    ASSERT_TRUE(s.Active(ChangeSkillDialog));
    // Unlike the dialog for an evolution, this one also leaves out the current second skill,
    // Research, since paying to change to the same skill would be pointless.
    EXPECT_EQ(s.Offered(ChangeSkillRows),
              (std::vector<std::string>{"Training", "Pupil", "Mascot", "Secret", "Combination", "Magic"}));
    EXPECT_EQ(CookScene::SpriteIn(s.Find(ChangeSkillDialog), "FairyBefore"), fire.ImagePath());
    EXPECT_EQ(s.TooltipOf(s.Row(ChangeSkillRows, 0)),
              "Training | " + fire.SkillDescription(FairySkill::Training));

    // Cancel, and an OK after the medals went, change nothing.
    ASSERT_TRUE(s.Choose(ChangeSkillRows, "Secret"));
    EXPECT_EQ(s.DialogHeader(), "Change skill");
    EXPECT_EQ(s.DialogMessage(), "Changing the skill costs 100 cooking medals. Are you sure?");
    ASSERT_TRUE(s.Cancel());
    EXPECT_EQ(fire.Skill2, FairySkill::Research);
    // Chosen again without pressing the page's button, so the list of skills must still be open
    // after Cancel. The same holds after the refused OK further down.
    ASSERT_TRUE(s.Choose(ChangeSkillRows, "Secret"));
    // One medal short, taken while the question is open, so the check at OK has to catch it.
    s.State().Upgrades->CookingMedals = 99;
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(s.Toast(), "You need 100 cooking medals to change the skill!");
    EXPECT_EQ(fire.Skill2, FairySkill::Research);
    EXPECT_EQ(s.State().Upgrades->CookingMedals, CDouble(99));

    s.State().Upgrades->CookingMedals = 250;
    ASSERT_TRUE(s.Choose(ChangeSkillRows, "Secret"));
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(fire.Skill2, FairySkill::Secret);
    // 250 less the price of 100. The cancelled and refused tries before it cost nothing.
    EXPECT_EQ(s.State().Upgrades->CookingMedals, CDouble(150));
    EXPECT_FALSE(s.Active(ChangeSkillDialog));
    EXPECT_EQ(s.Toast(), "Fire Fairy changed her skill to Secret!");

    // Below 100 medals the dialog does not open; at tier 0 it does not open either, without a word.
    s.State().Upgrades->CookingMedals = 50;
    ASSERT_TRUE(s.Press("Actions/BtnChangeSkill"));
    EXPECT_FALSE(s.Active(ChangeSkillDialog));
    EXPECT_EQ(s.Toast(), "You need 100 cooking medals to change the skill!");
    // Gives the last toast time to go away. Otherwise the empty toast expected below would meet
    // the message from the press before.
    s.kit.RunFor(4);
    s.State().Upgrades->CookingMedals = 500;
    // Lowered after the page was drawn, when the button is still there to press, so the handler
    // has to check the tier itself. With 500 medals the price is not what stops it.
    fire.Evolution = 0;
    ASSERT_TRUE(s.Press("Actions/BtnChangeSkill"));
    EXPECT_FALSE(s.Active(ChangeSkillDialog));
    EXPECT_EQ(s.Toast(), "");
    EXPECT_EQ(s.State().Upgrades->CookingMedals, CDouble(500));
}

TEST(AreaMagicFairy, AMagicTokenRaisesTheGrowthByATenthBetweenAHundredAndAThousand) {
    struct Case {
        double growth;
        double gain;
    };
    // One case for each part of the rule: a tenth of 500 is 50 and is raised to 100, a tenth of
    // 5,000 is 500 and stays, and a tenth of 20,000 is 2,000 and is cut to 1,000.
    for (const Case& c : {Case{500, 100}, Case{5000, 500}, Case{20000, 1000}}) {
        SCOPED_TRACE(c.growth);
        // No medals at all, which shows that the token is the whole price. Of the two tokens one
        // must be left.
        std::shared_ptr<GameState> state = FairyGame(1, 0, 2);
        state->Fairies[0]->MagicGrowth = c.growth;
        FairyScene s(state);
        ASSERT_TRUE(s.Visit(0));
        ASSERT_TRUE(s.Press("Actions/BtnToken"));
        EXPECT_EQ(s.DialogHeader(), "Use Magic Token");
        EXPECT_EQ(s.DialogMessage(), "Do you want to use a Magic Token to increase the magic growth by " +
                                         CDouble(c.gain).GuiText() + "?");
        ASSERT_TRUE(s.Ok());
        EXPECT_EQ(s.State().Fairies[0]->MagicGrowth, CDouble(c.growth + c.gain));
        EXPECT_EQ(s.State().Upgrades->MagicTokens, CDouble(1));
    }

    // The token is checked again at OK: gone meanwhile, nothing is taken or given.
    FairyScene s(FairyGame(1, 0, 1));
    ASSERT_TRUE(s.Visit(0));
    ASSERT_TRUE(s.Press("Actions/BtnToken"));
    // The last token goes while the question is open. If OK did not look again, the count could
    // fall below zero and the growth would be free.
    s.State().Upgrades->MagicTokens = 0;
    const CDouble growth = s.State().Fairies[0]->MagicGrowth;
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(s.Toast(), "You need a Magic Token to increase the magic growth!");
    EXPECT_EQ(s.State().Fairies[0]->MagicGrowth, growth);
    EXPECT_EQ(s.State().Upgrades->MagicTokens, CDouble(0));
}

TEST(AreaMagicFairy, AMascotPlaceTakesTheAreaFromAnotherFairyAndTheChooserKeepsItsOwnTitle) {
    std::shared_ptr<GameState> state = FairyGame(2);
    // Set before Init, which hands the fairy to the first restaurant. The check below confirms
    // that the place is really taken before another fairy claims it.
    state->Fairies[1]->MascotInArea = 1;
    state->Init();
    FairyScene s(state);
    GameState& game = s.State();
    Area& first = *game.Areas->AllAreas[0];
    ASSERT_EQ(first.Restaurant->FairyMascot, game.Fairies[1]);
    ASSERT_TRUE(s.Visit(0));
    ASSERT_TRUE(s.Press("Actions/BtnMascot"));
    ASSERT_TRUE(s.Active(OrderDialog));
    EXPECT_EQ(s.TextAt(OrderDialog + "/Panel/Title"), "Select Area");
    std::vector<std::string> listed;
    for (const NodeRef& row : s.Rows(OrderRows))
        listed.push_back(CookScene::TextIn(row, "Text"));
    // Whole vectors are compared, so the order counts as well: row i must be area i, because the
    // tests choose the area by its row.
    EXPECT_EQ(listed, (std::vector<std::string>{first.Name, game.Areas->AllAreas[1]->Name,
                                                game.Areas->AllAreas[2]->Name}))
        << "the owned areas only";
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(s.Row(OrderRows, 0), "BtnSelect")));
    EXPECT_FALSE(s.Active(OrderDialog));
    EXPECT_EQ(first.Restaurant->FairyMascot, game.Fairies[0]);
    EXPECT_EQ(game.Fairies[0]->MascotInArea, 1);
    // Both sides of the link must change. If the old mascot kept its number, two fairies would
    // claim one area while the restaurant holds just one of them.
    EXPECT_EQ(game.Fairies[1]->MascotInArea, 0) << "the area's mascot before serves nowhere";

    // The recipe list's sort-order picker, the same dialog, has its own title back.
    s.Magic()->ShowOrderDialog([](Orders) {});
    s.kit.Frame();
    ASSERT_TRUE(s.Active(OrderDialog));
    EXPECT_EQ(s.TextAt(OrderDialog + "/Panel/Title"), "Sort your recipes by");
}

TEST(AreaMagicFairy, AMascotNoRestaurantHoldsIsTakenAwayWithoutReachingForOne) {
    struct Case {
        const char* name;
        int number;
        bool asks;  // the page names an area to ask about
    };
    // Number 2 is an existing area, so the page can name it and asks first. Number 999 matches no
    // area, so there is no name to ask with and the fairy is released at once.
    for (const Case& c :
         {Case{"a number the restaurant forgot", 2, true}, Case{"a number past the map", 999, false}}) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameState> state = FairyGame(1);
        state->Init();
        // Set after Init, the reverse of the test above, so the fairy carries a number while no
        // restaurant knows about it.
        state->Fairies[0]->MascotInArea = c.number;
        FairyScene s(state);
        ASSERT_TRUE(s.Visit(0));
        // Building the scene and opening the page could have linked the two again, so this checks
        // that they are still apart just before the press.
        for (const std::shared_ptr<Area>& area : s.State().Areas->AllAreas)
            ASSERT_NE(area->Restaurant->FairyMascot, s.State().Fairies[0]);
        ASSERT_TRUE(s.Press("Actions/BtnMascot"));
        EXPECT_EQ(s.DialogShown(), c.asks);
        if (c.asks) {
            ASSERT_TRUE(s.Ok());
        }
        // In both cases the fairy is free again, so it can be given a new place and does not stay
        // tied to a number that leads nowhere.
        EXPECT_EQ(s.State().Fairies[0]->MascotInArea, 0);
        EXPECT_EQ(s.Shown("Mascot"), "");
        EXPECT_FALSE(s.DialogShown());
    }
}
