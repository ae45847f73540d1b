// The research screen's Themes sub-tab over the real main scene: the theme rows, starting and stopping
// under the shared limit, targets taken when the edit ends, and the rows bound again to a new game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Image.h"
#include "tests/ui/screens/restaurant/ResearchScene.h"

using namespace research_scene;

// The state is prepared before the scene receives it, so the first showing already has to display
// the level and target of the theme at index 2, while the other rows show a target of 0.
TEST(AreaResearchThemes, EveryThemeHasARowWithItsPictureNameAndFigures) {
    std::shared_ptr<GameState> state = ResearchGame();
    state->Themes[2]->Research->Level = 12;
    // The fraction separates cutting from rounding: 30.7 must appear as 30 in the target field,
    // where rounding would give 31.
    state->Themes[2]->Research->NextAt = 30.7;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open("BtnThemes"));
    EXPECT_TRUE(s.Active("Canvas/ResearchArea/AreaThemes"));
    EXPECT_FALSE(s.Active(RecipesTab));
    EXPECT_FALSE(s.Active("Canvas/ResearchArea/AreaCombis"));
    EXPECT_EQ(s.Find(Panel + "/BtnThemes")->Get<Image>()->SpriteName(), "Images/Ui/main_tab_selected");
    EXPECT_EQ(s.Find(Panel + "/BtnRecipes")->Get<Image>()->SpriteName(), "Images/Ui/main_tab");
    // A hard assertion, because the loop below indexes rows and themes up to 12 and must not run
    // on a shorter list.
    ASSERT_EQ(s.Rows(ThemeResearchRows).size(), 13u);
    for (size_t i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        const Theme& theme = *s.State().Themes[i];
        NodeRef row = s.Theme(i);
        EXPECT_EQ(ResearchScene::TextIn(row, "TextRecipe"), theme.Name);
        EXPECT_EQ(ResearchScene::TextIn(row, "TextLevel"), theme.Research->Level.GuiText());
        EXPECT_EQ(ResearchScene::FieldIn(row, "InputFieldNext"), i == 2 ? "30" : "0");
        EXPECT_EQ(row->Find("Image")->Get<Image>()->SpriteName(), theme.SpriteImage()->Name());
        EXPECT_FALSE(ResearchScene::ShownIn(row, "BtnDelete"));
        EXPECT_TRUE(ResearchScene::ShownIn(row, "BtnStart"));
    }
    s.kit.RunFor(0.1);
    // The expected tooltip is put together from the live research after the short run, so both
    // sides describe the same moment.
    const Research& egg = *s.State().Themes[1]->Research;
    EXPECT_EQ(ResearchScene::TooltipOf(s.Theme(1)->Find("TextRecipe")),
              s.State().Themes[1]->Name + " | " + egg.ToString() + egg.TooltipInfoTheme());
    EXPECT_EQ(
        s.TooltipAt(Panel + "/AreaThemes/ListHeader/HeaderName"),
        "Theme | Level up your recipes with specific themes. Recipes with this theme will receive a "
        "popularity boost (increases sales speed) of 0.75% for each level.\nIn areas where the speciality "
        "is this theme, it is 1%.\nAfter level 100, additional levels give a lower boost.");
}

TEST(AreaResearchThemes, AThemeStartsWithinTheLimitThatRecipeResearchesShareAndItsRowShowsItRunning) {
    struct Case {
        double limit;
        bool recipeRunning;
        bool starts;
        const char* toast;
    };
    // With a limit of 1, an idle recipe leaves the slot free and a running one takes it. With 2.9,
    // one running recipe leaves room whether or not the fraction counts.
    const Case cases[] = {
        {1, false, true, ""},
        {1, true, false, "You can only have up to 1 researches at once."},
        {2.9, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.recipeRunning);
        std::shared_ptr<GameState> state = ResearchGame();
        state->Upgrades->MaxConcurrentResearches = c.limit;
        // The recipe is listed for research in every case and only its IsActive flag varies, so
        // the first case also shows that a listed but idle recipe uses no slot.
        state->CurrentResearches->RecipeIds = {state->Recipes[0]->Id()};
        state->SetRecipesForResearch();
        state->Recipes[0]->QualityResearch->IsActive = c.recipeRunning;
        ResearchScene s(state);
        ASSERT_TRUE(s.Open("BtnThemes"));
        // A reference to the live research, so the checks after each click and run read its
        // current values.
        const Research& fish = *s.State().Themes[6]->Research;
        ASSERT_TRUE(s.ClickIn(s.Theme(6), "BtnStart"));
        EXPECT_EQ(fish.IsActive, c.starts);
        EXPECT_EQ(s.Toast(), c.toast);
        // This node is kept and read again after the stop, so the row has to change its existing
        // button rather than replace it.
        const NodeRef button = s.Theme(6)->Find("BtnStart");
        EXPECT_EQ(ResearchScene::TextIn(button, "Text"), c.starts ? "Stop" : "Start");
        EXPECT_EQ(UiHelper::GetText(button, "Text")->GetColor(), c.starts ? Color::Yellow() : Color::White());
        EXPECT_EQ(button->Get<Image>()->SpriteName(),
                  c.starts ? "Images/Ui/Plank_04_selected" : "Images/Ui/Plank_04");
        // A refused theme has nothing to progress or stop, so the rest applies to the started
        // cases.
        if (!c.starts) continue;

        // It gains levels while the game runs, and a second click stops it.
        s.kit.RunFor(20);
        // The level must have left 0 first; otherwise the text comparison below could pass on a
        // row that was never redrawn.
        EXPECT_GT(fish.Level, CDouble(0));
        EXPECT_EQ(ResearchScene::TextIn(s.Theme(6), "TextLevel"), fish.Level.GuiText());
        EXPECT_EQ(ResearchScene::TextIn(s.Theme(6), "TextProgress"), fish.PercentText());
        ASSERT_TRUE(s.ClickIn(s.Theme(6), "BtnStart"));
        EXPECT_FALSE(fish.IsActive);
        EXPECT_EQ(ResearchScene::TextIn(button, "Text"), "Start");
    }
}

TEST(AreaResearchThemes, ATargetIsTakenWhenTheEditEndsAndPassesTheResearchToTheNextIdleTheme) {
    std::shared_ptr<GameState> state = ResearchGame();
    Research& curry = *state->Themes[2]->Research;
    // Level 3 makes an early take visible: the first keystroke, 1, lies below it, and a target
    // already reached would stop the running theme.
    curry.Level = 3;
    curry.IsActive = true;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open("BtnThemes"));
    NodeRef field = s.Theme(2)->Find("InputFieldNext");
    // The field is emptied without notifying, so the clearing does not count as an edit. The three
    // keystrokes then build up 1, 15 and 150.
    field->Get<InputField>()->SetTextWithoutNotify("");
    for (const char* typed : {"1", "5", "0"}) {
        ASSERT_TRUE(s.kit.Type(field, typed));
        // Game time passes after each key, so a target taken too early would have the chance to
        // act on the research before the checks.
        s.kit.RunFor(0.2);
        EXPECT_EQ(curry.NextAt, CDouble(0)) << typed;
        EXPECT_TRUE(curry.IsActive) << typed;
    }
    AreaResearch::Show();  // the rows are bound again while the player types
    s.kit.Frame();
    // The stored target is still 0 here, so binding that overwrote the field would show 0 and lose
    // the 150 being typed.
    EXPECT_EQ(field->Get<InputField>()->GetText(), "150");
    s.kit.PressKey(Key::Enter);
    s.kit.Frame();
    EXPECT_EQ(curry.NextAt, CDouble(150));

    // A target at the level reached stops the theme; the next idle theme takes over.
    ASSERT_TRUE(s.EnterIn(s.Theme(2), "InputFieldNext", "3"));
    s.kit.RunFor(0.2);
    EXPECT_FALSE(curry.IsActive);
    // The handover goes from index 2 to index 3, the theme that follows in the list and was idle.
    EXPECT_TRUE(s.State().Themes[3]->Research->IsActive);
    s.kit.RunFor(0.1);
    EXPECT_EQ(ResearchScene::TextIn(s.Theme(3)->Find("BtnStart"), "Text"), "Stop");

    // Letters remove the target; decimals are kept and read as their whole number at the next showing.
    ASSERT_TRUE(s.EnterIn(s.Theme(4), "InputFieldNext", "ten"));
    EXPECT_EQ(s.State().Themes[4]->Research->NextAt, CDouble(0));
    EXPECT_EQ(ResearchScene::FieldIn(s.Theme(4), "InputFieldNext"), "0");
    // The stored target keeps the .5, while the field shows 10 once the tab has been opened again.
    // Cutting the fraction belongs to the display, not to the stored value.
    ASSERT_TRUE(s.EnterIn(s.Theme(4), "InputFieldNext", "10.5"));
    EXPECT_EQ(s.State().Themes[4]->Research->NextAt.Double(), 10.5);
    ASSERT_TRUE(s.Open("BtnThemes"));
    EXPECT_EQ(ResearchScene::FieldIn(s.Theme(4), "InputFieldNext"), "10");
}

TEST(AreaResearchThemes, AfterANewGameTheRowsShowAndTargetItsThemes) {
    ResearchScene s;
    ASSERT_TRUE(s.Open("BtnThemes"));
    NodeRef row = s.Theme(5);
    // The shared pointer keeps the old game's research alive after the state is replaced, so the
    // last checks can still read it.
    std::shared_ptr<Research> before = s.State().Themes[5]->Research;

    // A retirement or a load replaces the themes while another tab is shown.
    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnMap"));
    std::shared_ptr<GameState> next = ResearchGame();
    // Level 44 is set in the new game alone, so seeing it in the row proves which game the row
    // reads.
    next->Themes[5]->Research->Level = 44;
    App::State = next;
    next->Init();
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Click(Panel + "/BtnThemes"));
    // The node taken before the change must be the one found now; the later steps go on using it.
    EXPECT_EQ(s.Theme(5), row) << "the rows are kept and bound again";
    EXPECT_EQ(ResearchScene::TextIn(row, "TextLevel"), "44");
    ASSERT_TRUE(s.EnterIn(row, "InputFieldNext", "60"));
    EXPECT_EQ(next->Themes[5]->Research->NextAt, CDouble(60));
    // Both games are checked after the edit and again after the click, because a row still tied to
    // the old research would change that one instead.
    EXPECT_EQ(before->NextAt, CDouble(0));
    ASSERT_TRUE(s.ClickIn(row, "BtnStart"));
    EXPECT_TRUE(next->Themes[5]->Research->IsActive);
    EXPECT_FALSE(before->IsActive);
}

// A percentage that is not redrawn would stand still beside a filling bar, so no showing shows it.
TEST(AreaResearchThemes, WithLowPerformanceTheRunningPercentageIsNotRedrawnAndEveryShowingHidesIt) {
    std::shared_ptr<GameState> state = ResearchGame();
    state->GameSettings->LowPerformance = true;
    state->Themes[0]->Research->IsActive = true;
    ResearchScene s(state);
    ASSERT_TRUE(s.Open("BtnThemes"));
    // Row 0 is running and row 1 is idle, and the percentage must be hidden in both.
    for (size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(ResearchScene::ShownIn(s.Theme(i), "TextProgress")) << "the first showing";
    }
    // The text can be read although it is hidden, which gives a baseline for the run that follows.
    const std::string shown = ResearchScene::TextIn(s.Theme(0), "TextProgress");
    s.kit.RunFor(5);
    EXPECT_EQ(ResearchScene::TextIn(s.Theme(0), "TextProgress"), shown);
    // The research itself must have moved on; without this check, the unchanged text above could
    // simply mean that nothing progressed.
    EXPECT_NE(s.State().Themes[0]->Research->PercentText(), shown);
    ASSERT_TRUE(s.Open("BtnThemes"));
    for (size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(ResearchScene::ShownIn(s.Theme(i), "TextProgress")) << "a later showing";
    }
}
