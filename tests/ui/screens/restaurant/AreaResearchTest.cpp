// The research screen's Recipes sub-tab and header over the real main scene: filling and emptying the
// slots, starting and stopping within the limit, targets, pages, the slot list and the next-at dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "model/cooking/Area.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Tutorial.h"
#include "tests/ui/screens/restaurant/ResearchScene.h"

using namespace research_scene;

namespace {

const std::string ConfirmOk = "Canvas/_BaseTools/BgDialog/Buttons/BtnOk";

// `recipes` in the slots from the first one on, the rest empty.
void PutInSlots(GameState& state, const std::vector<std::shared_ptr<Recipe>>& recipes) {
    std::vector<std::string>& slots = state.CurrentResearches->RecipeIds;
    // Overwrites whatever the slots held and sets the full slot count, so the build has nothing to
    // pad. `recipes` must not be longer than SlotCount, because the loop below writes without a
    // bounds check.
    slots.assign(AreaResearch::SlotCount, "empty");
    for (size_t i = 0; i < recipes.size(); ++i)
        slots[i] = recipes[i]->Id();
    // RecipesForResearch is derived from the ids. Without this call it would still describe the
    // slots as they were before.
    state.SetRecipesForResearch();
}

// The name of the recipe slot `k` holds.
std::string NameInSlot(const GameState& state, size_t k) {
    for (const std::shared_ptr<Recipe>& recipe : state.Recipes) {
        if (recipe->Id() == state.CurrentResearches->RecipeIds.at(k)) return recipe->Name;
    }
    return "<none>";
}

}  // namespace

// Follows one slot from empty to filled. The exchange button opens the recipe list, a choice there
// writes the recipe's id into the slot, and the rows and RecipesForResearch follow from the ids.
// The later swaps check that the list leaves out what is already slotted.
TEST(AreaResearch, AnEmptySlotAsksForARecipeAndASwapFillsItWithARecipeInNoOtherSlot) {
    ResearchScene s;
    ASSERT_TRUE(s.Open());
    ASSERT_EQ(s.Slots().size(), 5u);
    EXPECT_EQ(s.SlotIds(), std::vector<std::string>(20, "empty")) << "the list is padded to 20 slots";
    // An empty row keeps its exchange button, the one way to fill it, and hides the controls that
    // need a recipe.
    for (const NodeRef& row : s.Slots()) {
        EXPECT_EQ(ResearchScene::TextIn(row, "TextRecipeName"), "Please select Recipe");
        EXPECT_FALSE(ResearchScene::ShownIn(row, "BtnStart"));
        EXPECT_FALSE(ResearchScene::ShownIn(row, "BtnInfo"));
        EXPECT_FALSE(ResearchScene::ShownIn(row, "Image"));
        EXPECT_TRUE(ResearchScene::ShownIn(row, "BtnExchange"));
        EXPECT_EQ(ResearchScene::TextIn(row->Find("First"), "TextLevel"), "-");
        EXPECT_EQ(ResearchScene::FieldIn(row->Find("First"), "InputFieldNext"), "0");
        EXPECT_EQ(ResearchScene::TooltipOf(row->Find("Count")), "Recipes in Menu | Please select a recipe.");
    }

    // The pudding is on both menus, so it goes into the third slot with a count of 2.
    std::shared_ptr<Recipe> pudding = s.RecipeNamed("Rice pudding");
    ASSERT_TRUE(s.ClickIn(s.Slot(2), "BtnExchange"));
    EXPECT_TRUE(s.Active(RecipeList));
    EXPECT_EQ(s.TextAt(RecipeList + "/Header"), "Research Recipe");
    EXPECT_EQ(s.Offered().size(), s.State().Recipes.size()) << "no recipe is in a slot yet";
    ASSERT_TRUE(s.Choose("Rice pudding"));
    EXPECT_FALSE(s.Active(RecipeList)) << "the list closes after the choice";
    EXPECT_EQ(s.SlotIds()[2], pudding->Id());
    // The other 19 slots are empty and add nothing, so the list holds one recipe and no null
    // entries.
    ASSERT_EQ(s.State().RecipesForResearch.size(), 1u);
    EXPECT_EQ(s.State().RecipesForResearch[0], pudding);

    // Fetched after the choice, because choosing a recipe makes the rows anew and a row held from
    // before would be gone.
    NodeRef row = s.Slot(2);
    EXPECT_EQ(ResearchScene::TextIn(row, "TextRecipeName"), "Rice pudding");
    EXPECT_EQ(ResearchScene::TextIn(row, "Count"), "2");
    // The restaurants are named in the order of the areas, joined by a comma, and their number
    // agrees with the count of 2.
    EXPECT_EQ(ResearchScene::TooltipOf(row->Find("Count")),
              "Recipes in Menu | You use this recipe in the menu of your restaurants in:\n" +
                  s.AreaAt(0).Name + ", " + s.AreaAt(1).Name);
    EXPECT_EQ(row->Find("Image")->Get<Image>()->SpriteName(), "Images/Food/Dishes/dish_11");
    // The quality and the speed line are separate researches, so both must offer a start, at level
    // 0.
    for (const bool quality : {true, false}) {
        EXPECT_TRUE(ResearchScene::ShownIn(s.Line(2, quality), "BtnStart"));
        EXPECT_EQ(ResearchScene::TextIn(s.Line(2, quality)->Find("BtnStart"), "Text"), "Start");
        EXPECT_EQ(ResearchScene::TextIn(s.Line(2, quality), "TextLevel"), "0");
    }
    EXPECT_EQ(s.Slot(0), s.Find(SlotResearchRows)->Children()[0]);

    // The next swap offers every recipe but the pudding.
    ASSERT_TRUE(s.ClickIn(s.Slot(0), "BtnExchange"));
    // The name is searched for inside the offered text rather than compared with it, so any
    // further text in the row does not hide a match.
    for (const std::string& name : s.Offered())
        EXPECT_EQ(name.find("Rice pudding"), std::string::npos) << name;
    // Guards the loop above, which would also pass if the list offered nothing at all.
    EXPECT_EQ(s.Offered().size(), s.State().Recipes.size() - 1);
    ASSERT_TRUE(s.Choose("Bean salad"));
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "Count"), "0");
    EXPECT_EQ(ResearchScene::TooltipOf(s.Slot(0)->Find("Count")),
              "Recipes in Menu | You don't use this recipe in any of your restaurants.");

    // Leaving the list without a choice changes nothing.
    ASSERT_TRUE(s.ClickIn(s.Slot(0), "BtnExchange"));
    ASSERT_TRUE(s.Click(RecipeList + "/BtnBack"));
    EXPECT_EQ(s.SlotIds()[0], s.RecipeNamed("Bean salad")->Id());
}

// The eggs sit in slots 0 and 3 with their research running. The first swap must leave it running,
// since one slot still holds them; the second takes away the last one and stops it.
TEST(AreaResearch, ASwapStopsTheRecipeThatLeavesItsSlotUnlessAnotherSlotStillHoldsIt) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::shared_ptr<Recipe> eggs = state->Recipes[0];
    PutInSlots(*state, {eggs});
    // PutInSlots fills from the first slot without gaps, so the second copy is written by hand.
    // The eggs are already among the recipes under research.
    state->CurrentResearches->RecipeIds[3] = eggs->Id();
    eggs->QualityResearch->IsActive = true;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());

    ASSERT_TRUE(s.Swap(0, "Bean salad"));
    EXPECT_TRUE(eggs->QualityResearch->IsActive) << "the fourth slot still holds the eggs";
    ASSERT_TRUE(s.Swap(3, "Apple pie"));
    EXPECT_FALSE(eggs->QualityResearch->IsActive);
    // The recipes come in slot order, the salad from slot 0 and the pie from slot 3, with the
    // empty slots between them skipped.
    EXPECT_EQ(s.State().RecipesForResearch, (std::vector<std::shared_ptr<Recipe>>{
                                                s.RecipeNamed("Bean salad"), s.RecipeNamed("Apple pie")}));
}

TEST(AreaResearch, RemoveEmptiesEverySlotHoldingTheRecipeUnderEitherIdentityWithoutAQuestion) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::shared_ptr<Recipe> soup = state->Recipes[3];
    std::shared_ptr<Recipe> eggs = state->Recipes[0];
    PutInSlots(*state, {soup, eggs});
    // A slot an older save left holds the soup by its older identity, and one on another page too.
    state->CurrentResearches->RecipeIds[4] = soup->OldId();
    // Slot 17 is on the fourth page, so clearing just the visible rows would leave the soup
    // behind.
    state->CurrentResearches->RecipeIds[17] = soup->Id();
    // Needed again because two ids were changed after PutInSlots had derived the recipes.
    state->SetRecipesForResearch();
    soup->QualityResearch->IsActive = true;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(4), "TextRecipeName"), "Tomato soup") << "found by its older id";

    ASSERT_TRUE(s.ClickIn(s.Slot(0), "BtnDelete"));
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/BgDialog")) << "no question";
    // One click empties slots 0, 4 and 17. The eggs stay in slot 1: removing leaves holes and does
    // not move later recipes up.
    std::vector<std::string> expected(20, "empty");
    expected[1] = eggs->Id();
    EXPECT_EQ(s.SlotIds(), expected);
    EXPECT_FALSE(soup->QualityResearch->IsActive);
    EXPECT_EQ(s.State().RecipesForResearch, std::vector<std::shared_ptr<Recipe>>{eggs});
    EXPECT_EQ(s.State().Recipes[3], soup) << "the recipe itself stays";
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Please select Recipe");
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(4), "TextRecipeName"), "Please select Recipe");

    // An empty slot's remove button and targets do nothing, and are drawn so.
    Ref<Button> remove = s.Slot(0)->Find("BtnDelete")->Get<Button>();
    // Both halves matter. The flag governs how the button is drawn and whether it takes clicks,
    // and the listener count shows that no action hangs on it either.
    EXPECT_FALSE(remove->Interactable());
    EXPECT_EQ(remove->onClick.ListenerCount(), 0u);
    EXPECT_FALSE(s.Line(0, true)->Find("InputFieldNext")->Get<InputField>()->Interactable());
    // The filled row next to it is the counterpart: there the same controls stay usable.
    EXPECT_TRUE(s.Slot(1)->Find("BtnDelete")->Get<Button>()->Interactable());
    EXPECT_TRUE(s.Line(1, true)->Find("InputFieldNext")->Get<InputField>()->Interactable());
}

TEST(AreaResearch, AStartRunsWithinTheLimitOfResearchesAtOnceAndThemesCountAgainstIt) {
    struct Case {
        // The upgrade value can have a fraction. With 2.5, a second research may start, a third is
        // refused, and the texts show 2.
        double limit;
        int themesRunning;
        int recipesRunning;  // the quality research of the first recipes, slotted or not
        bool starts;
        const char* toast;
    };
    // A start is allowed when one more research still fits. With a limit of 1, a single running
    // theme or recipe fills it. With 2.5, two running themes would become three, which is too
    // many, while one becomes two and passes. With 3, one theme and one recipe leave room for a
    // third.
    const Case cases[] = {
        {1, 0, 0, true, ""},
        {1, 0, 1, false, "You can only have up to 1 researches at once."},
        {1, 1, 0, false, "You can only have up to 1 researches at once."},
        {2.5, 2, 0, false, "You can only have up to 2 researches at once."},
        {2.5, 1, 0, true, ""},
        {3, 1, 1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.themesRunning << " " << c.recipesRunning);
        // Each case builds its own game and scene, so no running research or toast carries over
        // from the case before.
        std::shared_ptr<GameState> state = ResearchGame();
        state->Upgrades->MaxConcurrentResearches = c.limit;
        for (int i = 0; i < c.themesRunning; ++i)
            state->Themes[i]->Research->IsActive = true;
        std::shared_ptr<Recipe> salad = state->Recipes[2];
        PutInSlots(*state, {salad, state->Recipes[0]});
        // Counts down from the pudding: i = 0 gives recipe 1 and i = 1 gives recipe 0. The index
        // would turn negative at i = 2, so a case may ask for two running recipes at most.
        for (int i = 0; i < c.recipesRunning; ++i)
            state->Recipes[1 - i]->QualityResearch->IsActive = true;  // the pudding is in no slot
        ResearchScene s(state);
        ASSERT_TRUE(s.Open());
        // Read before the click, so the checks below measure the change this one start makes.
        const int before = s.State().CurrentActiveResearches();

        ASSERT_TRUE(s.ClickIn(s.Line(0, false), "BtnStart"));
        EXPECT_EQ(salad->SpeedResearch->IsActive, c.starts);
        EXPECT_EQ(s.State().CurrentActiveResearches(), before + (c.starts ? 1 : 0));
        EXPECT_EQ(s.Toast(), c.toast);
        // This node is read again after the second click. Starting and stopping change the button
        // in place and do not make the row anew.
        const NodeRef button = s.Line(0, false)->Find("BtnStart");
        EXPECT_EQ(ResearchScene::TextIn(button, "Text"), c.starts ? "Stop" : "Start");
        EXPECT_EQ(button->Get<Image>()->SpriteName(),
                  c.starts ? "Images/Ui/Plank_04_selected" : "Images/Ui/Plank_04");
        EXPECT_EQ(UiHelper::GetText(button, "Text")->GetColor(), c.starts ? Color::Yellow() : Color::White());
        // The header's count is refreshed as the game runs, so it needs a moment before it is
        // read.
        s.kit.RunFor(0.1);
        // The limit is cut to a whole number, as in the toast: 2.5 with one theme running and the
        // new start reads "Active: 2 / 2".
        EXPECT_EQ(s.TextAt(Panel + "/ActiveResearches"),
                  "Active: " + std::to_string(before + (c.starts ? 1 : 0)) + " / " +
                      std::to_string(static_cast<int>(c.limit)));

        // A second click stops it again, whatever the limit.
        if (c.starts) {
            ASSERT_TRUE(s.ClickIn(s.Line(0, false), "BtnStart"));
            EXPECT_FALSE(salad->SpeedResearch->IsActive);
            EXPECT_EQ(ResearchScene::TextIn(button, "Text"), "Start");
        }
    }
}

// Lets one research run for 20 seconds of game time, then compares the screen with the model's own
// texts. The levels gained are not fixed here; what matters is that line, header and tooltip agree
// with the research behind them.
TEST(AreaResearch, ARunningResearchGainsLevelsAndItsLineShowsThemWithItsCostInTheHeader) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::shared_ptr<Recipe> eggs = state->Recipes[0];
    PutInSlots(*state, {eggs});
    state->Upgrades->MaxConcurrentResearches = 2;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.ClickIn(s.Line(0, true), "BtnStart"));
    s.kit.RunFor(20);
    // Without a level gained, the texts below would match at their starting values and prove
    // little.
    ASSERT_GT(eggs->QualityResearch->Level, CDouble(0));
    // A reference to the live object. No game time passes between here and the checks, so the
    // screen and the research are read in the same state.
    const Research& research = *eggs->QualityResearch;
    NodeRef line = s.Line(0, true);
    EXPECT_EQ(ResearchScene::TextIn(line, "TextLevel"), research.Level.GuiText());
    EXPECT_EQ(ResearchScene::TextIn(line, "TextProgress"), research.PercentText());
    // One research is running, so the header's cost per minute is that research's cost alone.
    EXPECT_EQ(s.TextAt(Panel + "/TextCostMin"), research.CostMin().DollarText());
    EXPECT_EQ(s.TextAt(Panel + "/TextSpendings"), s.State().Statistic->ResearchSpendingsThisRun.DollarText());
    // Rules out that the header and the statistic agree merely because both are still zero.
    EXPECT_GT(s.State().Statistic->ResearchSpendingsThisRun, CDouble(0));
    // Secrets add half a level each: at level 4 with 6 secrets the bracket would read 4 + 6 / 2 =
    // 7.
    EXPECT_EQ(
        ResearchScene::TooltipOf(line->Find("TextName")),
        "Eggs sunny side up - Quality Research | Level: " + research.Level.GuiText() + " (" +
            (research.Level + eggs->Secrets / CDouble(2)).GuiText() +
            " with secrets)\nQuality research increases the quality of a recipe. This means higher sell "
            "price, slower sell speed and more points in battle." +
            research.TooltipInfo());
    // The speed line shows its own level, 0, but its bracket starts from the recipe's total speed
    // level instead, before the same half level per secret is added.
    EXPECT_EQ(
        ResearchScene::TooltipOf(s.Line(0, false)->Find("TextName")),
        "Eggs sunny side up - Speed Research | Level: 0 (" +
            (eggs->TotalSpeedResearchLevel() + eggs->Secrets / CDouble(2)).GuiText() +
            " with secrets)\nSpeed research increases the sell speed in restaurants and the prepare time "
            "in battles." +
            eggs->SpeedResearch->TooltipInfo());
}

TEST(AreaResearch, StopAllStopsEveryResearchAlsoOfRecipesInNoSlot) {
    std::shared_ptr<GameState> state = ResearchGame();
    // Well above the three researches set running below, so the limit plays no part in this test.
    state->Upgrades->MaxConcurrentResearches = 10;
    PutInSlots(*state, {state->Recipes[0]});
    state->Recipes[0]->SpeedResearch->IsActive = true;
    state->Recipes[4]->QualityResearch->IsActive = true;  // in no slot
    state->Themes[5]->Research->IsActive = true;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    // Confirms that the starting point counts all three kinds: a slotted recipe, an unslotted one
    // and a theme. Otherwise a count of 0 after the click could be true from the start.
    ASSERT_EQ(s.State().CurrentActiveResearches(), 3);
    EXPECT_EQ(s.TooltipAt(Panel + "/BtnStopAll"), "Stop All | Stops all active researches.");
    ASSERT_TRUE(s.Click(Panel + "/BtnStopAll"));
    EXPECT_EQ(s.State().CurrentActiveResearches(), 0);
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/BgDialog")) << "no question";
    EXPECT_EQ(ResearchScene::TextIn(s.Line(0, false)->Find("BtnStart"), "Text"), "Start");
}

// A research stops once its level reaches its target, and a target of 0 means none. At level 5,
// taking each typed character at once would make "1" the target and stop the research before "150"
// was complete.
TEST(AreaResearch, ATargetIsTakenWhenTheEditEndsSoTyping150NeverStopsAResearchAtLevel1) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::shared_ptr<Recipe> eggs = state->Recipes[0];
    PutInSlots(*state, {eggs});
    eggs->QualityResearch->Level = 5;
    eggs->QualityResearch->IsActive = true;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    NodeRef field = s.Line(0, true)->Find("InputFieldNext");
    Ref<InputField> input = field->Get<InputField>();
    // Type adds to the text, so the "0" shown for no target has to go first. Clearing without a
    // notification keeps this from counting as an edit.
    input->SetTextWithoutNotify("");

    // One character at a time while the game runs: "1" must not become a target on the way to "150".
    for (const char* typed : {"1", "5", "0"}) {
        ASSERT_TRUE(s.kit.Type(field, typed));
        // Game time has to pass with the edit still open, since both a refresh of the row and a
        // check of the target could happen during it.
        s.kit.RunFor(0.2);
        EXPECT_EQ(eggs->QualityResearch->NextAt, CDouble(0)) << typed;
        EXPECT_TRUE(eggs->QualityResearch->IsActive) << typed;
    }
    EXPECT_EQ(input->GetText(), "150") << "the refresh leaves the field being edited alone";
    // A rebuild of the screen leaves it alone too.
    AreaResearch::Show();
    s.kit.Frame();
    EXPECT_EQ(input->GetText(), "150");
    // Enter ends the edit, and the frame after it lets the key take effect. This is the first
    // moment at which 150 becomes the target.
    s.kit.PressKey(Key::Enter);
    s.kit.Frame();
    EXPECT_EQ(eggs->QualityResearch->NextAt, CDouble(150));
    s.kit.RunFor(0.5);
    // 150 lies far above the level, so the research goes on after the target has been taken.
    EXPECT_TRUE(eggs->QualityResearch->IsActive);

    // The focus leaving the field ends the edit as well: a target at the level reached stops it and the
    // speed research of the same recipe takes over.
    NodeRef speed = s.Line(0, false)->Find("InputFieldNext");
    // Typing nothing gives the field the focus again without changing its text; the next line then
    // clears the old "150".
    ASSERT_TRUE(s.kit.Type(field, ""));
    input->SetTextWithoutNotify("");
    ASSERT_TRUE(s.kit.Type(field, "5"));
    // Clicking the other line's field takes the focus away, which ends the edit without Enter.
    ASSERT_TRUE(s.kit.Click(speed));
    EXPECT_EQ(eggs->QualityResearch->NextAt, CDouble(5));
    // The target is stored at once, but stopping at it is left to the running game, so some time
    // must pass first.
    s.kit.RunFor(0.2);
    EXPECT_FALSE(eggs->QualityResearch->IsActive);
    EXPECT_TRUE(eggs->SpeedResearch->IsActive) << "handed on to the speed research";
}

// The stored target and the text shown can differ: a fraction is kept in the research but cut from
// the display. Each case starts from a target of 7, so a target that ends at 0 was removed by the
// edit.
TEST(AreaResearch, ATargetReadsAsItsWholeNumberAndAnyTextThatIsNoNumberRemovesIt) {
    struct Case {
        const char* typed;
        double target;
        const char* shown;
    };
    // "10.5" is stored as 10.5 and shown as "10"; "0012" loses its leading zeros and "1e3" reads
    // as 1000. "NaN" counts as no number, like "abc" and the empty text, while "-3" is a number
    // and is kept.
    const Case cases[] = {
        {"40", 40, "40"}, {"10.5", 10.5, "10"}, {"abc", 0, "0"},    {"", 0, "0"},
        {"NaN", 0, "0"},  {"-3", -3, "-3"},     {"0012", 12, "12"}, {"1e3", 1000, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::shared_ptr<GameState> state = ResearchGame();
        std::shared_ptr<Recipe> eggs = state->Recipes[0];
        PutInSlots(*state, {eggs});
        eggs->SpeedResearch->NextAt = 7;
        ResearchScene s(state);
        ASSERT_TRUE(s.Open());
        ASSERT_EQ(ResearchScene::FieldIn(s.Line(0, false), "InputFieldNext"), "7");
        ASSERT_TRUE(s.EnterIn(s.Line(0, false), "InputFieldNext", c.typed));
        EXPECT_EQ(eggs->SpeedResearch->NextAt.Double(), c.target);
        EXPECT_EQ(ResearchScene::FieldIn(s.Line(0, false), "InputFieldNext"), c.shown);
        // Init and Show write the field again from the stored target, so this tells a text left
        // over from typing from one that comes from the research.
        AreaResearch::Init();
        AreaResearch::Show();
        s.kit.Frame();
        EXPECT_EQ(ResearchScene::FieldIn(s.Line(0, false), "InputFieldNext"), c.shown) << "after a rebuild";
    }

    // An edit that ends on the text shown keeps a target with decimals.
    std::shared_ptr<GameState> state = ResearchGame();
    PutInSlots(*state, {state->Recipes[0]});
    // The field shows "10" for this target, so reading the text back at the end of an unchanged
    // edit would turn 10.5 into 10.
    state->Recipes[0]->QualityResearch->NextAt = 10.5;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    NodeRef field = s.Line(0, true)->Find("InputFieldNext");
    // Focuses the field without changing its text, so that Enter ends an edit in which nothing was
    // typed.
    ASSERT_TRUE(s.kit.Type(field, ""));
    s.kit.PressKey(Key::Enter);
    s.kit.Frame();
    EXPECT_EQ(s.State().Recipes[0]->QualityResearch->NextAt.Double(), 10.5);
}

TEST(AreaResearch, AListOf22LosesItsTwentyFirstEntryAtEachBuildThatMakesTheRows) {
    std::shared_ptr<GameState> state = ResearchGame();
    // 22 distinct ids that match no recipe, except for the pudding in slot 1. Being distinct, they
    // show which entry leaves the list and which keep their places.
    std::vector<std::string> entries;
    for (int i = 0; i < 22; ++i)
        entries.push_back("gone" + std::to_string(i));
    entries[1] = state->Recipes[1]->Id();
    state->CurrentResearches->RecipeIds = entries;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    // Removing index 20 leaves 21 entries: "gone19" stays at index 19 and "gone21" moves from
    // index 21 to 20.
    std::vector<std::string> once = entries;
    once.erase(once.begin() + 20);
    EXPECT_EQ(s.SlotIds(), once);
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Please select Recipe")
        << "a dish deleted since shows as an empty slot";
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(1), "TextRecipeName"), "Rice pudding");

    // A build that keeps its rows leaves the list alone; the next one that makes them drops one more.
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.SlotIds().size(), 21u);
    ASSERT_TRUE(s.ClickIn(s.Slot(1), "BtnExchange"));
    ASSERT_TRUE(s.Choose("Apple pie"));
    // The choice makes the rows anew, so index 20, by now "gone21", goes as well and 20 entries
    // are left.
    once.erase(once.begin() + 20);
    once[1] = s.RecipeNamed("Apple pie")->Id();
    EXPECT_EQ(s.SlotIds(), once);
    EXPECT_EQ(s.SlotIds()[19], "gone19") << "the unknown entries keep their places";
}

// The seven given entries keep their places and 13 empty ones follow. Ids that match no recipe
// count as entries and are not replaced, which is why the eggs stay at index 6.
TEST(AreaResearch, AShortSlotListIsPaddedToTwentyEmptySlots) {
    std::shared_ptr<GameState> seven = ResearchGame();
    seven->CurrentResearches->RecipeIds = {"a", "b", "c", "d", "e", "f", seven->Recipes[0]->Id()};
    ResearchScene t(seven);
    ASSERT_TRUE(t.Open());
    // An ASSERT, because the checks below index up to 19 and would read past the end of a shorter
    // list.
    ASSERT_EQ(t.SlotIds().size(), 20u);
    EXPECT_EQ(t.SlotIds()[6], seven->Recipes[0]->Id());
    EXPECT_EQ(t.SlotIds()[7], "empty");
    EXPECT_EQ(t.SlotIds()[19], "empty");
}

// Pages divide the 20 slots by the rows shown: 20 / 5 gives four and 20 / 10 gives two. A row's
// slot is the page's first slot plus its place on the page.
TEST(AreaResearch, FiveRowsMakeFourPagesAndTenRowsTwo) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::vector<std::string>& slots = state->CurrentResearches->RecipeIds;
    slots.assign(20, "empty");
    // Each page starts with a recipe of its own: slots 0, 5, 10 and 15.
    for (size_t k = 0; k < 20; k += 5)
        slots[k] = state->Recipes[k / 5]->Id();
    // Replaces recipe 2 in slot 10, so the recipe numbers no longer simply follow the page
    // numbers.
    slots[10] = state->Recipes[5]->Id();
    state->SetRecipesForResearch();
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());

    struct Page {
        const char* button;
        size_t first;
    };
    // Jumps about and ends on the first page, which is shown at the start. Every click therefore
    // changes the page, and the first button is seen both unselected and selected again.
    for (const Page& page :
         {Page{"BtnFourth", 15}, Page{"BtnSecond", 5}, Page{"BtnThrid", 10}, Page{"BtnFirst", 0}}) {
        SCOPED_TRACE(page.button);
        ASSERT_TRUE(s.Click(RecipesTab + "/" + page.button));
        ASSERT_EQ(s.Slots().size(), 5u);
        EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), NameInSlot(s.State(), page.first));
        EXPECT_EQ(ResearchScene::TextIn(s.Slot(1), "TextRecipeName"), "Please select Recipe");
        EXPECT_EQ(s.Find(RecipesTab + "/" + page.button)->Get<Image>()->SpriteName(),
                  "Images/Ui/btn_quad_selected");
        // The selection has to move: on the other three pages the first button must be back to its
        // plain picture.
        EXPECT_EQ(
            s.Find(RecipesTab + "/BtnFirst")->Get<Image>()->SpriteName(),
            std::string(page.button) == "BtnFirst" ? "Images/Ui/btn_quad_selected" : "Images/Ui/btn_quad");
    }

    // Ten rows a page from the settings dialog: the tab shows page 0 with slots 0-9 again, two pages only.
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnFourth"));
    s.State().GameSettings->ResearchElements = 10;
    // Init drops the page chosen and the rows made for five; the opening that follows builds ten.
    AreaResearch::Init();
    ASSERT_TRUE(s.Open());
    ASSERT_EQ(s.Slots().size(), 10u);
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), s.State().Recipes[0]->Name);
    // With ten rows, slot 5 appears on the first page, as its sixth row.
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(5), "TextRecipeName"), s.State().Recipes[1]->Name);
    EXPECT_FALSE(s.Active(RecipesTab + "/BtnThrid"));
    EXPECT_FALSE(s.Active(RecipesTab + "/BtnFourth"));
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnSecond"));
    // The second page now starts at slot 10, which holds recipe 5, and its sixth row is slot 15,
    // which holds recipe 3.
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), s.State().Recipes[5]->Name);
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(5), "TextRecipeName"), s.State().Recipes[3]->Name);
}

// The list must compare slots by both identities. With the current id alone, the soup in slot 0
// would look unslotted and could be chosen for a second slot.
TEST(AreaResearch, TheRecipeListOffersNoRecipeThatASlotHoldsByItsOlderIdentity) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::shared_ptr<Recipe> soup = state->Recipes[3];
    state->CurrentResearches->RecipeIds = {soup->OldId()};
    state->SetRecipesForResearch();
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Tomato soup");
    ASSERT_TRUE(s.ClickIn(s.Slot(1), "BtnExchange"));
    EXPECT_EQ(s.Offered().size(), s.State().Recipes.size() - 1);
    for (const std::string& name : s.Offered())
        EXPECT_EQ(name.find("Tomato soup"), std::string::npos) << "a second slot would research it twice";
}

TEST(AreaResearch, InfoShowsTheRecipeWithItsMenuCountAndItsSaveButtonBuildsTheRowsAnew) {
    std::shared_ptr<GameState> state = ResearchGame();
    PutInSlots(*state, {state->Recipes[1]});
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    // Held across the dialogs on purpose. A NodeRef turns false once its node is destroyed, so it
    // tells whether the rows were kept or made anew.
    NodeRef row = s.Slot(0);
    ASSERT_TRUE(s.ClickIn(row, "BtnInfo"));
    EXPECT_TRUE(s.Active("Canvas/DialogRecipeInfo"));
    EXPECT_EQ(s.TextAt("Canvas/DialogRecipeInfo/Header/Text"), "Rice pudding");
    EXPECT_EQ(s.TextAt("Canvas/DialogRecipeInfo/RestaurantsValue"), "2");
    EXPECT_FALSE(s.Active("Canvas/DialogRecipeInfo/BtnRetry"));
    ASSERT_TRUE(s.Click("Canvas/DialogRecipeInfo/BtnBack"));
    EXPECT_TRUE(row) << "Back only closes";
    ASSERT_TRUE(s.ClickIn(row, "BtnInfo"));
    // The same dialog has two ways out. Back leaves the rows alone, while Save makes them anew
    // even though nothing was changed.
    ASSERT_TRUE(s.Click("Canvas/DialogRecipeInfo/BtnSave"));
    EXPECT_FALSE(s.Active("Canvas/DialogRecipeInfo"));
    EXPECT_FALSE(row) << "the rows were made anew";
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Rice pudding");
}

// The open sub-tab and the button pressed decide together whose targets are set: slotted recipes
// on the Recipes tab, all themes on the Themes tab, and none on the combinations tab.
TEST(AreaResearch, TheNextAtDialogSetsTheTargetsOfTheGroupItsButtonNames) {
    struct Case {
        const char* subTab;
        const char* input;
        const char* button;
        double quality;  // the slotted recipes' targets afterwards (2 before)
        double speed;
        double themes;  // every theme's target afterwards (3 before)
    };
    // The starting targets are 2 for recipes and 3 for themes, and 25 is entered, so a 25 marks
    // exactly what a button reached. On the Recipes tab "BtnSet" sets quality and speed together
    // and leaves the themes at 3.
    const Case cases[] = {
        {"BtnRecipes", "InputFieldQuality", "BtnSetQuality", 25, 2, 3},
        {"BtnRecipes", "InputFieldSpeed", "BtnSetSpeed", 2, 25, 3},
        {"BtnRecipes", "InputField", "BtnSet", 25, 25, 3},
        {"BtnThemes", "InputField", "BtnSet", 2, 2, 25},
        {"BtnCombi", "InputField", "BtnSet", 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.subTab << " " << c.button);
        std::shared_ptr<GameState> state = ResearchGame();
        PutInSlots(*state, {state->Recipes[0], state->Recipes[2]});
        // All recipes get the starting target, not just the two in slots, so the check of recipe 1
        // below can show that it was left out.
        for (const std::shared_ptr<Recipe>& recipe : state->Recipes) {
            recipe->QualityResearch->NextAt = 2;
            recipe->SpeedResearch->NextAt = 2;
        }
        for (const std::shared_ptr<::Theme>& theme : state->Themes)
            theme->Research->NextAt = 3;
        ResearchScene s(state);
        ASSERT_TRUE(s.Open(c.subTab));
        ASSERT_TRUE(s.Click(Panel + "/BtnAll"));
        ASSERT_TRUE(s.Active(NextAtDialog));
        // The separate quality and speed fields make sense for recipes alone; on the other
        // sub-tabs just the common field and button are shown.
        const bool recipes = std::string(c.subTab) == "BtnRecipes";
        for (const char* name : {"InputFieldQuality", "InputFieldSpeed", "BtnSetQuality", "BtnSetSpeed"})
            EXPECT_EQ(s.Active(NextAtDialog + "/" + name), recipes) << name;
        s.kit.Get<InputField>(NextAtDialog + "/" + c.input)->SetText("25");
        // Taken before the button is clicked, to show afterwards whether the rows were made anew.
        NodeRef row = s.Slot(0);
        ASSERT_TRUE(s.Click(NextAtDialog + "/" + c.button));
        EXPECT_FALSE(s.Active(NextAtDialog));
        // These are indices into the game's recipes, not slots: recipes 0 and 2 sit in slots 0 and
        // 1.
        for (size_t i : {0u, 2u}) {
            EXPECT_EQ(s.State().Recipes[i]->QualityResearch->NextAt.Double(), c.quality) << i;
            EXPECT_EQ(s.State().Recipes[i]->SpeedResearch->NextAt.Double(), c.speed) << i;
        }
        EXPECT_EQ(s.State().Recipes[1]->QualityResearch->NextAt, CDouble(2)) << "in no slot";
        for (const std::shared_ptr<::Theme>& theme : s.State().Themes)
            EXPECT_EQ(theme->Research->NextAt.Double(), c.themes) << theme->Name;
        if (recipes) {
            EXPECT_FALSE(row) << "the rows show the new targets";
            EXPECT_EQ(ResearchScene::FieldIn(s.Line(1, true), "InputFieldNext"),
                      c.quality == 25 ? "25" : "2");
        }
    }
}

TEST(AreaResearch, TheNextAtDialogKeepsItsTextsAndZeroRemovesEveryTargetOfTheGroup) {
    std::shared_ptr<GameState> state = ResearchGame();
    PutInSlots(*state, {state->Recipes[0]});
    // A target other than 0, so that its removal by the dialog's "0" is a change that can be seen.
    state->Recipes[0]->SpeedResearch->NextAt = 9;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Click(Panel + "/BtnAll"));
    s.kit.Get<InputField>(NextAtDialog + "/InputFieldSpeed")->SetText("0");
    // The speed button reads its own field, so this text neither blocks it nor gets used. It is
    // there to be found again at the next opening.
    s.kit.Get<InputField>(NextAtDialog + "/InputFieldQuality")->SetText("no number");
    ASSERT_TRUE(s.Click(NextAtDialog + "/BtnSetSpeed"));
    EXPECT_EQ(s.State().Recipes[0]->SpeedResearch->NextAt, CDouble(0));
    ASSERT_TRUE(s.Click(Panel + "/BtnAll"));
    // The dialog does not reset its fields on opening, so even a text that is no number comes
    // back.
    EXPECT_EQ(s.kit.Get<InputField>(NextAtDialog + "/InputFieldQuality")->GetText(), "no number");
    ASSERT_TRUE(s.Click(NextAtDialog + "/BtnBack"));
    EXPECT_FALSE(s.Active(NextAtDialog));
}

TEST(AreaResearch, HelpCombinationsAndTheSubTabButtonsShowWhatTheyName) {
    ResearchScene s;
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.Find(Panel + "/BtnRecipes")->Get<Image>()->SpriteName(), "Images/Ui/main_tab_selected");
    ASSERT_TRUE(s.Click(Panel + "/BtnHelp"));
    EXPECT_TRUE(s.Active("Canvas/_BaseTools/InfoView"));
    EXPECT_EQ(s.TextAt("Canvas/_BaseTools/InfoView/TextHeader"), "Research");
    const std::string help = s.TextAt("Canvas/_BaseTools/InfoView/Scroll/Viewport/Content");
    // rfind with position 0 can match at the very start alone, which makes this a test of how the
    // help text begins.
    EXPECT_EQ(help.rfind("Here you can research your recipes. You can add up to 20 different recipes to your "
                         "researches and swap them out if you click the swap-button to the right.",
                         0),
              0u)
        << help;
    const std::string last =
        "Theme researches have no influence in cooking battles, but they give boosts to all dishes with this "
        "theme in your restaurants.";
    // Together with the check of the beginning this pins both ends of a long text without
    // repeating its middle.
    EXPECT_EQ(help.substr(help.size() - last.size()), last);
    // The help view is closed again before the sub-tab buttons are used.
    ASSERT_TRUE(s.Click("Canvas/_BaseTools/InfoView/BtnBack"));

    ASSERT_TRUE(s.Click(Panel + "/BtnCombi"));
    EXPECT_TRUE(s.Active(Panel + "/AreaCombis"));
    EXPECT_FALSE(s.Active(RecipesTab));
    EXPECT_FALSE(s.Active(Panel + "/AreaThemes"));
    EXPECT_EQ(s.Find(Panel + "/BtnCombi")->Get<Image>()->SpriteName(), "Images/Ui/main_tab_selected");
    EXPECT_EQ(s.Find(Panel + "/BtnRecipes")->Get<Image>()->SpriteName(), "Images/Ui/main_tab");
    EXPECT_EQ(s.TooltipAt(Panel + "/ActiveResearches"),
              "Active | The number of all your active / maximum researches.");
}

TEST(AreaResearch, ARowOfADishDeletedInTheRecipeBookIsMadeAnewAtTheNextShowing) {
    std::shared_ptr<GameState> state = ResearchGame();
    // The fish goes in the first slot and the eggs behind it, so the test also shows that later
    // slots do not move up.
    std::shared_ptr<Recipe> fish = state->Recipes[4];
    PutInSlots(*state, {fish, state->Recipes[0]});
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Fried fish");

    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnRecipes"));
    // Called on the main screen directly instead of through a row of the recipe book. It still
    // asks first, so a frame passes and the question is confirmed.
    s.Main()->DeleteRecipe(fish, nullptr);
    s.kit.Frame();
    ASSERT_TRUE(s.Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"));
    // Makes sure that the recipe is really gone from the game before its row is judged.
    ASSERT_EQ(std::find(s.State().Recipes.begin(), s.State().Recipes.end(), fish), s.State().Recipes.end());
    // The rows were built while the fish existed. Showing them unchanged would leave a row whose
    // recipe is no longer in the game.
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Please select Recipe");
    EXPECT_FALSE(ResearchScene::ShownIn(s.Slot(0), "BtnStart"));
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(1), "TextRecipeName"), "Eggs sunny side up");
}

// The row count comes from the stored settings, so it has to be held to the 20 slots. Just
// doubling this value would already overflow a 32-bit int, which makes it a hard test of any page
// arithmetic.
TEST(AreaResearch, AStoredRowCountFarBeyondTheSlotsMakesOneRowPerSlot) {
    std::shared_ptr<GameState> state = ResearchGame();
    state->GameSettings->ResearchElements = 2000000000;
    PutInSlots(*state, {state->Recipes[0]});
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_EQ(s.Slots().size(), 20u);
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(0), "TextRecipeName"), "Eggs sunny side up");
    EXPECT_EQ(ResearchScene::TextIn(s.Slot(19), "TextRecipeName"), "Please select Recipe");
    // One page holds all the slots, so there is no third page to offer.
    EXPECT_FALSE(s.Active(RecipesTab + "/BtnThrid"));
}

namespace {

// What a research line or a theme row shows: its level, bar and percentage, and its tooltip with the
// level's price, the cost and time left.
std::string ShownFigures(const NodeRef& row, const std::string& name) {
    Ref<Slider> bar = row ? row->Find("SliderProgress")->Get<Slider>() : Ref<Slider>();
    // One string for all the figures lets a single comparison cover them and print them together.
    // `name` is the child that carries the tooltip, "TextName" on a research line and "TextRecipe"
    // on a theme row.
    return "level " + ResearchScene::TextIn(row, "TextLevel") + ", bar " +
           (bar ? std::to_string(bar->Value()) : "<none>") + " (" +
           ResearchScene::TextIn(row, "TextProgress") + "), " +
           ResearchScene::TooltipOf(row ? row->Find(name) : NodeRef());
}

}  // namespace

// A research stopped part-way, saved and loaded on the info screen, shows the figures it showed before:
// a recipe's speed research (and its quality research, which never ran), a theme's and an idle theme's.
TEST(AreaResearch, AStoppedResearchShowsAfterALoadTheFiguresItShowedBeforeTheSave) {
    std::shared_ptr<GameState> state = ResearchGame();
    std::shared_ptr<Recipe> eggs = state->Recipes[0];
    PutInSlots(*state, {eggs});
    // Room for the speed research and the theme, which run side by side for the six seconds below.
    state->Upgrades->MaxConcurrentResearches = 2;
    state->Upgrades->ResearchSpeed = 150;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.ClickIn(s.Line(0, false), "BtnStart"));
    ASSERT_TRUE(s.Click(Panel + "/BtnThemes"));
    ASSERT_TRUE(s.ClickIn(s.Theme(2), "BtnStart"));
    s.kit.RunFor(6);
    // Each research is stopped on its own sub-tab, the theme first because its tab is the one
    // open.
    ASSERT_TRUE(s.ClickIn(s.Theme(2), "BtnStart"));
    ASSERT_TRUE(s.Click(Panel + "/BtnRecipes"));
    ASSERT_TRUE(s.ClickIn(s.Line(0, false), "BtnStart"));
    s.kit.RunFor(0.1);
    ASSERT_EQ(s.State().CurrentActiveResearches(), 0);
    ASSERT_EQ(eggs->SpeedResearch->Level, CDouble(1)) << "part-way through level 1";
    // A bar clearly above zero is needed here: if the load lost the progress within the level, a
    // bar near zero would hardly show it.
    ASSERT_GT(eggs->SpeedResearch->Progress(), 0.1f);
    // The texts are taken while the Recipes tab is open and nothing runs any more, so no figure
    // can move between here and the save.
    const std::string speed = ShownFigures(s.Line(0, false), "TextName");
    const std::string quality = ShownFigures(s.Line(0, true), "TextName");
    ASSERT_TRUE(s.Click(Panel + "/BtnThemes"));
    const std::string theme = ShownFigures(s.Theme(2), "TextRecipe");
    const std::string idleTheme = ShownFigures(s.Theme(5), "TextRecipe");
    // Confirms that the theme's tooltip really has the figures of a level in it, so the later
    // comparison is not one of two bare texts.
    EXPECT_NE(theme.find("Cost left: $ "), std::string::npos) << theme;

    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnInfo"));
    ASSERT_TRUE(s.Click("Canvas/InfoArea/BtnSave"));
    // Holding the old game keeps it alive. Its address cannot be used again for the loaded one, so
    // different pointers do mean a different game.
    std::shared_ptr<GameState> before = App::State;
    ASSERT_TRUE(s.Click("Canvas/InfoArea/BtnLoad"));
    ASSERT_NE(App::State, before) << "the saved game is loaded";

    // From here on the rows belong to the loaded game, while `eggs` still points into the old one.
    // The checks therefore go through the screen and not through that pointer.
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Click(Panel + "/BtnRecipes"));
    EXPECT_EQ(ShownFigures(s.Line(0, false), "TextName"), speed);
    EXPECT_EQ(ShownFigures(s.Line(0, true), "TextName"), quality);
    ASSERT_TRUE(s.Click(Panel + "/BtnThemes"));
    EXPECT_EQ(ShownFigures(s.Theme(2), "TextRecipe"), theme);
    EXPECT_EQ(ShownFigures(s.Theme(5), "TextRecipe"), idleTheme);
}

namespace {

// What a research line's tooltip shows of a research of `recipe` at `level` with nothing gathered: the
// costs and times of the level as its first tick computes them.
std::string LevelFigures(GameState& state, const Recipe& recipe, int level) {
    Research research;
    // Set before Init, so that the figures are worked out for this level.
    research.Level = level;
    // The first figure grows with the dish's weight: a total weight of 300 gives 100 + 300 / 100 =
    // 103. These arguments have to agree with the ones a recipe's own researches get, or the texts
    // would not match.
    research.Init(state, CDouble(100) + recipe.TotalWeight() / 100, 25000, 1);
    return research.TooltipInfo();
}

}  // namespace

// A recipe that the recipe book makes, new in the editor or generated for a theme, and one whose edit
// resets its research, show on the research screen the figures of level 0 from the first frame, as a
// loaded recipe shows those of its level: no tick and no rebuild of the game ran in between.
TEST(AreaResearch, ARecipeTheBookMakesOrAnEditResetsShowsTheFiguresOfLevelZeroAtOnce) {
    Ingredient::InitAll(20, 20);  // the player's stock to cook from, and the dishes' weights
    std::shared_ptr<GameState> state = ResearchGame();
    std::shared_ptr<Recipe> eggs = state->Recipes[0];
    PutInSlots(*state, {eggs});
    state->Upgrades->ResearchSpeed = 150;
    state->Upgrades->BuyCost = 250;
    state->Tutorial->NewRecipeTutorialShown = true;
    ResearchScene s(state);
    // The eggs' speed research part-way through level 1, its curve that of level 1.
    ASSERT_TRUE(s.Open());
    // Brings the eggs to level 1 with its curve worked out. An edit that put the level back to 0
    // but kept that curve would then show the figures of level 1.
    ASSERT_TRUE(s.ClickIn(s.Line(0, false), "BtnStart"));
    s.kit.RunFor(6);
    ASSERT_TRUE(s.ClickIn(s.Line(0, false), "BtnStart"));
    ASSERT_EQ(eggs->SpeedResearch->Level, CDouble(1));
    ASSERT_TRUE(eggs->SpeedResearch->IsInitialized);

    // A new recipe: a name, one vegetable, no theme.
    const std::string book = "Canvas/RecipesArea";
    const std::string editor = "Canvas/DialogNewRecipe";
    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnRecipes"));
    ASSERT_TRUE(s.Click(book + "/BtnNewRecipe"));
    s.kit.Get<InputField>(editor + "/Name")->SetText("Bean feast");
    ASSERT_TRUE(s.Click(editor + "/BtnAddIngredient"));
    ASSERT_TRUE(s.Click("Canvas/DialogAddIngredients/BtnVeggies"));
    // at() throws when the list is empty, so the test ends here rather than reading a row that
    // does not exist.
    ASSERT_TRUE(s.ClickIn(s.Rows("Canvas/DialogAddIngredients/AreaIngredients").at(0), "BtnSelect"));
    ASSERT_TRUE(s.Click("Canvas/DialogAddIngredients/BtnBack"));
    ASSERT_TRUE(s.ClickIn(s.Rows(editor + "/AreaIngredients").at(0), "BtnMore"));
    ASSERT_TRUE(s.Click(editor + "/BtnFinish"));
    // Looks the rows up at each call, because the theme dialog is opened twice, once for the new
    // recipe and once for the generated one. An unknown name gives an empty reference.
    auto themeRow = [&](const std::string& name) {
        for (const NodeRef& row : s.Rows("Canvas/DialogSelectTheme/AreaThemes")) {
            if (ResearchScene::TextIn(row, "Name") == name) return row;
        }
        return NodeRef();
    };
    ASSERT_TRUE(s.ClickIn(themeRow("None"), "BtnSelect"));
    std::shared_ptr<Recipe> feast = s.RecipeNamed("Bean feast");
    // The toast is printed on failure, since it is where the game says why a recipe was refused.
    ASSERT_TRUE(feast) << s.Toast();

    // A dish generated for a theme, kept.
    ASSERT_TRUE(s.Click(book + "/BtnAuto"));
    ASSERT_TRUE(s.ClickIn(themeRow("Rice"), "BtnSelect"));
    ASSERT_TRUE(s.Click("Canvas/DialogRecipeInfo/BtnSave"));
    std::shared_ptr<Recipe> generated = s.RecipeNamed("Rice 1");
    ASSERT_TRUE(generated);

    // The eggs edited: a portion more, finished with the theme kept.
    ASSERT_TRUE(s.Click(book + "/BtnRecipes"));
    NodeRef eggsRow;
    for (const NodeRef& row : s.Rows(RecipeListRows)) {
        // Searches within the text, so a row whose name field holds more than the bare name is
        // still found.
        if (ResearchScene::TextIn(row, "Name").find("Eggs sunny side up") != std::string::npos) eggsRow = row;
    }
    ASSERT_TRUE(s.ClickIn(eggsRow, "BtnEdit"));
    ASSERT_TRUE(s.ClickIn(s.Rows(editor + "/AreaIngredients").at(0), "BtnMore"));
    ASSERT_TRUE(s.Click(editor + "/BtnFinishEdit"));
    ASSERT_EQ(eggs->SpeedResearch->Level, CDouble(0)) << "an edit resets the research";
    // The recipe list is the same node that the research screen uses for its swaps, so the book's
    // use of it is closed first.
    ASSERT_TRUE(s.Click(RecipeList + "/BtnBack"));

    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Swap(1, "Bean feast"));
    ASSERT_TRUE(s.Swap(2, "Rice 1"));
    // In slot order: the eggs from the start in slot 0, the other two from the swaps above. The
    // index j therefore names both the recipe and its row.
    const std::vector<std::shared_ptr<Recipe>> shown = {eggs, feast, generated};
    for (size_t j = 0; j < shown.size(); ++j) {
        SCOPED_TRACE(shown[j]->Name);
        for (const bool quality : {true, false}) {
            SCOPED_TRACE(quality ? "quality" : "speed");
            const NodeRef line = s.Line(j, quality);
            const std::string tooltip = ResearchScene::TooltipOf(line->Find("TextName"));
            // std::to_string prints a float with six decimals, hence "0.000000". The tooltip
            // stands on both sides, so this pins the level, bar and percentage, and the next check
            // judges the tooltip.
            EXPECT_EQ(ShownFigures(line, "TextName"), "level 0, bar 0.000000 (0%), " + tooltip);
            const std::string figures = LevelFigures(*state, *shown[j], 0);
            // Searched for rather than compared, because the tooltip has the recipe's name, its
            // levels and a description in front of the figures.
            EXPECT_NE(tooltip.find(figures), std::string::npos) << tooltip << "\nwanted: " << figures;
        }
    }
}
