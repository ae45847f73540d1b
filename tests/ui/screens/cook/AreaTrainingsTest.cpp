// The trainings screen's frame and its Trainings sub-tab over the real main scene: the rows, one training
// at a time, next-at targets taken when the edit ends, automatic moving on, the advanced-options switch,
// the locked sub-tabs and the help pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TrainingAutoMove.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/progression/Training.h"
#include "tests/ui/screens/cook/CookScene.h"

using namespace cook_scene;

namespace {

// Rows are in the order of PlayerTrainings, so the same index reaches a row here and its training
// in the game state.
NodeRef TrainingRow(const CookScene& s, size_t i) {
    return s.Row(TrainingRows, i);
}

// Gives an empty reference when the row has no such field, so that a test can assert on it before
// using it.
Ref<InputField> NextAtInput(const CookScene& s, size_t i) {
    NodeRef node = UiHelper::GetChildObject(TrainingRow(s, i), "InputFieldNext");
    return node ? node->Get<InputField>() : Ref<InputField>();
}

// A node counts as shown only if its parents are active too. A missing node counts as not shown,
// so a check for false would also pass on a misspelt name; the tests check the same names for true
// after switching the options on.
bool Shown(const NodeRef& root, const std::string& name) {
    NodeRef node = UiHelper::GetChildObject(root, name);
    return node && node->ActiveInTree();
}

}  // namespace

TEST(AreaTrainings, TheTrainTabListsTheSevenTrainingsWithTheRunningOneInYellow) {
    CookScene s;
    ASSERT_TRUE(s.loaded);
    EXPECT_TRUE(s.Active(TrainPanel + "/AreaTrainings"));
    EXPECT_FALSE(s.Active(BuildingArea));
    EXPECT_FALSE(s.Active(ChallengerArea));
    GameState& game = s.State();
    ASSERT_EQ(s.Rows(TrainingRows).size(), 7u);
    const std::vector<std::string> names = {"Speed", "Precision",    "Sense", "Instinct",
                                            "Taste", "Intelligence", "Idea"};
    // This order fixes the indices used in the other tests: 0 is Speed, 2 is Sense, 3 is Instinct
    // and 4 is Taste.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(CookScene::TextIn(TrainingRow(s, i), "TextTraining"), "Base " + names[i]);

    // A new game trains its speed first.
    const Training& speed = *game.PlayerTrainings[0];
    ASSERT_TRUE(speed.IsActive);
    NodeRef first = TrainingRow(s, 0);
    EXPECT_EQ(UiHelper::GetText(first, "TextTraining")->GetColor(), Color::Yellow());
    EXPECT_EQ(UiHelper::GetText(TrainingRow(s, 1), "TextTraining")->GetColor(), Color::White());
    EXPECT_EQ(CookScene::LabelIn(first, "BtnStart"), "Stop");
    EXPECT_EQ(UiHelper::GetButton(first, "BtnStart")->GetImage()->SpriteName(),
              "Images/Ui/Plank_04_selected");
    EXPECT_EQ(CookScene::LabelIn(TrainingRow(s, 1), "BtnStart"), "Start");
    // The row shows the base level alone, while the tooltip gives the total level, which is worked
    // out from the whole game state.
    EXPECT_EQ(CookScene::TextIn(first, "TextLevel"), speed.BaseLevel.GuiText());
    EXPECT_EQ(CookScene::TooltipOf(UiHelper::GetChildObject(first, "TextTraining")),
              "Speed | " + speed.Description + "\nTotal Level: " + speed.Level(game).GuiText() +
                  speed.TimeDescription());

    // The running training's bar fills as the game runs; the levels follow.
    Ref<Slider> bar = UiHelper::GetChildObject(first, "SliderProgress")->Get<Slider>();
    // The slider is held across the run, so the refresh has to move this very bar; a row built
    // anew would leave the old one standing still.
    const float before = bar->Value();
    s.kit.RunFor(0.5);
    EXPECT_GT(bar->Value(), before);
    // The level is written straight into the model without telling the screen. A tenth of a second
    // is enough for a refresh to pick it up, and 1234 is then shown with its thousands separator.
    game.PlayerTrainings[3]->BaseLevel = 1234;
    s.kit.RunFor(0.1);
    EXPECT_EQ(CookScene::TextIn(TrainingRow(s, 3), "TextLevel"), "1,234");
}

TEST(AreaTrainings, OneTrainingRunsAtATimeAndStopLeavesAllSevenIdle) {
    CookScene s;
    GameState& game = s.State();
    // Collects the indices of all running trainings. Comparing the whole list proves two things at
    // once: the expected training runs and no other does.
    auto active = [&] {
        std::vector<size_t> running;
        for (size_t i = 0; i < game.PlayerTrainings.size(); ++i) {
            if (game.PlayerTrainings[i]->IsActive) running.push_back(i);
        }
        return running;
    };
    ASSERT_EQ(active(), std::vector<size_t>{0});

    // Only row 4 is clicked, yet row 0 has to stop as well and lose its yellow name, its "Stop"
    // label and its selected plank.
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(TrainingRow(s, 4), "BtnStart")));
    EXPECT_EQ(active(), std::vector<size_t>{4});
    EXPECT_EQ(CookScene::LabelIn(TrainingRow(s, 4), "BtnStart"), "Stop");
    EXPECT_EQ(CookScene::LabelIn(TrainingRow(s, 0), "BtnStart"), "Start");
    EXPECT_EQ(UiHelper::GetText(TrainingRow(s, 0), "TextTraining")->GetColor(), Color::White());
    EXPECT_EQ(UiHelper::GetButton(TrainingRow(s, 0), "BtnStart")->GetImage()->SpriteName(),
              "Images/Ui/Plank_04");

    // The same button now stops the training. Nothing takes its place, so an empty list is a valid
    // state that has to last through the two seconds below.
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(TrainingRow(s, 4), "BtnStart")));
    EXPECT_TRUE(active().empty());
    const CDouble level = game.PlayerTrainings[4]->BaseLevel;
    s.kit.RunFor(2);
    EXPECT_TRUE(active().empty()) << "nothing starts by itself";
    EXPECT_EQ(game.PlayerTrainings[4]->BaseLevel, level);
    EXPECT_EQ(CookScene::LabelIn(TrainingRow(s, 4), "BtnStart"), "Start");
}

TEST(AreaTrainings, ANextAtTargetIsTakenWhenTheEditEndsAndTheRowsShowItCut) {
    struct Case {
        const char* typed;
        double taken;
        const char* shownAfterEdit;
        const char* shownAfterRebuild;
    };
    // Unlike the count in the training centre, a target has no lower limit: -3 stays -3. Text that
    // is no number and "NaN" are both taken as 0. For "2.5" the target stays 2.5 and the field
    // shows it so after the edit, but a redrawn row cuts it to 2.
    const Case cases[] = {
        {"150", 150, "150", "150"}, {"abc", 0, "0", "0"},   {"2.5", 2.5, "2.5", "2"},
        {"NaN", 0, "0", "0"},       {"-3", -3, "-3", "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CookScene s;
        Training& taste = *s.State().PlayerTrainings[4];
        Ref<InputField> input = NextAtInput(s, 4);
        ASSERT_TRUE(input);
        input->SetText("");
        ASSERT_TRUE(s.kit.Type(input->GetNode(), c.typed));
        // Long enough for the refreshes of the rows to run while the field is being edited; they
        // must neither take the half-typed target nor overwrite the text.
        s.kit.RunFor(0.2);
        EXPECT_EQ(taste.NextAt, CDouble(0)) << "nothing is taken while the player types";
        EXPECT_EQ(input->GetText(), c.typed) << "no refresh rewrites the field being typed in";
        s.kit.PressKey(Key::Enter);
        s.kit.Frame();
        EXPECT_EQ(taste.NextAt, CDouble(c.taken));
        EXPECT_EQ(input->GetText(), c.shownAfterEdit);

        // The advanced-options switch redraws the rows.
        ASSERT_TRUE(s.Click(TrainPanel + "/AreaTrainings/ToggleAdvTraining"));
        // The second click puts the switch back where it was, so the rows have been redrawn and
        // the target field is there to be read again.
        ASSERT_TRUE(s.Click(TrainPanel + "/AreaTrainings/ToggleAdvTraining"));
        EXPECT_EQ(taste.NextAt, CDouble(c.taken));
        // The field is looked up afresh because the redraw may have put another one in the row.
        // The text is cut here while the target above still has its fraction.
        EXPECT_EQ(NextAtInput(s, 4)->GetText(), c.shownAfterRebuild);
    }
}

TEST(AreaTrainings, TheAdvancedOptionsShowStartNextAtAndTheAutomaticMovingOn) {
    std::shared_ptr<GameState> state = CookGame();
    // Switched off before the scene exists, so the first drawing of the rows already has to leave
    // the controls out.
    state->GameSettings->AdvTrainingOptions = false;
    CookScene s(state);
    const NodeRef panel = s.Find(TrainPanel + "/AreaTrainings");
    const std::vector<std::string> advanced = {"BtnAutoMoveOff", "BtnAutoMove", "BtnAutoMove5",
                                               "BtnAutoMove10", "NextAt"};
    for (const std::string& name : advanced)
        EXPECT_FALSE(Shown(panel, name)) << name;
    // The rows lose only their controls; the progress bar has to stay visible without the advanced
    // options.
    for (const NodeRef& row : s.Rows(TrainingRows)) {
        EXPECT_FALSE(Shown(row, "BtnStart"));
        EXPECT_FALSE(Shown(row, "InputFieldNext"));
        EXPECT_TRUE(Shown(row, "SliderProgress"));
    }
    EXPECT_EQ(
        s.TooltipAt(TrainPanel + "/AreaTrainings/ToggleAdvTraining"),
        "Advanced options | If this is selected, it will show you advanced next at settings. Most players "
        "don't need them, some find them confusing, but others might want them.");

    ASSERT_TRUE(s.Click(TrainPanel + "/AreaTrainings/ToggleAdvTraining"));
    EXPECT_TRUE(s.State().GameSettings->AdvTrainingOptions);
    for (const std::string& name : advanced)
        EXPECT_TRUE(Shown(panel, name)) << name;
    for (const NodeRef& row : s.Rows(TrainingRows)) {
        EXPECT_TRUE(Shown(row, "BtnStart"));
        EXPECT_TRUE(Shown(row, "InputFieldNext"));
    }

    // Each moving-on button sets the setting and shows itself chosen.
    const std::pair<const char*, TrainingAutoMove> buttons[] = {{"BtnAutoMove5", TrainingAutoMove::Five},
                                                                {"BtnAutoMove10", TrainingAutoMove::Ten},
                                                                {"BtnAutoMove", TrainingAutoMove::One},
                                                                {"BtnAutoMoveOff", TrainingAutoMove::Off}};
    // Each click chooses a value different from the one before it, so a button that does nothing
    // is noticed. Off comes last, which leaves the automatic moving on switched off for the rest
    // of the test.
    for (const auto& [name, value] : buttons) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(s.Click(UiHelper::GetChildObject(panel, name)));
        EXPECT_EQ(s.State().GameSettings->AutoMove, value);
        // All four buttons are checked after each click: the chosen one has the selected picture
        // and the one chosen before has to give it up.
        for (const auto& [other, unused] : buttons) {
            const std::string look = UiHelper::GetButton(panel, other)->GetImage()->SpriteName();
            // Making one side a std::string compares the names by their text and not by their
            // addresses.
            EXPECT_EQ(look, other == std::string(name) ? "Images/Ui/btn_quad_selected" : "Images/Ui/btn_quad")
                << other;
        }
    }
    EXPECT_EQ(
        s.TooltipAt(TrainPanel + "/AreaTrainings/NextAt/BtnAutoMoveOff"),
        "Automove | If this is not off, it ignores the next at inputs and will automatically move to the "
        "next training after 1,5 or 10 levels.");

    // Off again: the controls go, the trainings move on by the model's rules alone.
    ASSERT_TRUE(s.Click(TrainPanel + "/AreaTrainings/ToggleAdvTraining"));
    EXPECT_FALSE(s.State().GameSettings->AdvTrainingOptions);
    for (const std::string& name : advanced)
        EXPECT_FALSE(Shown(panel, name)) << name;
}

TEST(AreaTrainings, ThePercentTextsFollowTheTrainingsOnlyOutsideLowPerformance) {
    for (bool low : {true, false}) {
        SCOPED_TRACE(low ? "low performance" : "full");
        std::shared_ptr<GameState> state = CookGame();
        state->GameSettings->LowPerformance = low;
        // Starting from zero makes the first percent text differ from the one at half time, so a
        // text that was redrawn can be told from one that was not.
        state->PlayerTrainings[0]->CurrentTime = 0;
        CookScene s(state);
        NodeRef first = TrainingRow(s, 0);
        Ref<Text> percent = UiHelper::GetText(first, "TextProgress");
        // The percent text is hidden in low performance but is still in the row, so its content
        // can be read and compared in both cases.
        EXPECT_EQ(percent->GetNode()->ActiveInTree(), !low);
        const std::string shown = percent->GetText();
        Training& speed = *s.State().PlayerTrainings[0];
        // Half of the total time puts the bar near 0.5. The small tolerance leaves room for the
        // game running on between the last redraw and the check.
        speed.CurrentTime = speed.TotalTimeMs * CDouble(0.5);
        s.kit.RunFor(0.1);
        EXPECT_NEAR(UiHelper::GetChildObject(first, "SliderProgress")->Get<Slider>()->Value(),
                    speed.Progress(), 0.01)
            << "the bars move either way";
        if (low) {
            EXPECT_EQ(percent->GetText(), shown) << "a hidden text is not redrawn";
        } else {
            EXPECT_EQ(percent->GetText(), speed.PercentText());
        }
    }
}

// The name's tooltip: what the player reads when it opens and while it shows is the training as it is
// then, however long ago the row was built.
TEST(AreaTrainings, ANamesTooltipShowsTheTrainingAsItIsWhenItOpensAndWhileItShows) {
    CookScene s;
    ASSERT_TRUE(s.loaded);
    GameState& game = s.State();
    Training& sense = *game.PlayerTrainings[2];
    // Builds the expected text from the model at the moment of the call, so each comparison
    // follows the level just set. The name has a text of its own in the tooltip, and the body
    // starts with two line breaks in its place.
    auto tooltipOf = [&] {
        return "\n\n" + sense.Description + "\nTotal Level: " + sense.Level(game).GuiText() +
               sense.TimeDescription();
    };
    const std::string tip = "Canvas/_BaseTools/ToolTip";
    Ref<Text> body = s.kit.Get<Text>(tip + "/Text");
    ASSERT_TRUE(body);
    // The name is looked up once and hovered again at the end, so the refreshes in between have to
    // keep the row and its tooltip working instead of replacing them.
    NodeRef name = UiHelper::GetChildObject(TrainingRow(s, 2), "TextTraining");

    // Raised while the tooltip is closed, and drawn by the rows' refreshes meanwhile.
    sense.BaseLevel = 4321;
    s.kit.RunFor(0.3);
    // The tooltip opens through the hover and the frame after it; its texts are compared only once
    // it is known to be active.
    ASSERT_TRUE(s.kit.Hover(name));
    s.kit.Frame();
    ASSERT_TRUE(s.Active(tip));
    EXPECT_EQ(s.kit.Get<Text>(tip + "/TextHeader")->GetText(), sense.Name);
    EXPECT_EQ(body->GetText(), tooltipOf());
    const std::string opened = body->GetText();

    // Raised while it shows: the next refresh shows it.
    sense.BaseLevel = 98765;
    s.kit.RunFor(0.1);
    // Checked besides the exact text, to prove that the new level really changes what the tooltip
    // says and that the next comparison is not met by the old text.
    EXPECT_NE(body->GetText(), opened);
    EXPECT_EQ(body->GetText(), tooltipOf());

    // Closed, raised and opened again.
    s.kit.Unhover();
    s.kit.Frame();
    EXPECT_FALSE(s.Active(tip));
    // Far below the level shown before, so text left over from the earlier opening cannot match.
    sense.BaseLevel = 5;
    s.kit.RunFor(0.3);
    ASSERT_TRUE(s.kit.Hover(name));
    s.kit.Frame();
    EXPECT_EQ(body->GetText(), tooltipOf());
}

TEST(AreaTrainings, TheCentreAndTheChallengersWaitForTheTwelfthAndTheSixthArea) {
    struct Case {
        int owned;
        bool centre;
        bool challengers;
    };
    // Five areas are one short of the challengers, six are just enough for them but not for the
    // centre, and twelve open both. The list counts from zero, so areas[5] is the sixth area and
    // areas[11] the twelfth.
    for (const Case& c : {Case{5, false, false}, Case{6, false, true}, Case{12, true, true}}) {
        SCOPED_TRACE(c.owned);
        CookScene s(CookGame(c.owned));
        const auto& areas = s.State().Areas->AllAreas;
        EXPECT_EQ(s.Active(TrainPanel + "/TabRow/BtnBuildings"), c.centre);
        EXPECT_EQ(s.Active(TrainPanel + "/TabRow/BtnChallenger"), c.challengers);
        if (!c.centre) {
            // The tooltip is read from a button that is not active, so its text has to be set even
            // while the sub-tab is hidden.
            EXPECT_EQ(s.TooltipAt(TrainPanel + "/TabRow/BtnBuildings"),
                      "Upgrades | You need to own " + areas[11]->Name + " to be able to use the upgrades.");
        }
        if (!c.challengers) {
            EXPECT_EQ(
                s.TooltipAt(TrainPanel + "/TabRow/BtnChallenger"),
                "Challenger | You need to own " + areas[5]->Name + " before other cooks can challenge you.");
        }
        // The line under the heading names what is open, and the area each hidden sub-tab waits for.
        const std::string intro = s.TextAt(TrainPanel + "/TextIntro");
        if (c.centre) {
            EXPECT_EQ(
                intro,
                "Train your cook's seven stats, raise the training buildings and duel the challengers.");
        } else if (c.challengers) {
            EXPECT_EQ(intro,
                      "Train your cook's seven stats and duel the challengers. The training centre opens "
                      "once you own " +
                          areas[11]->Name + ".");
        } else {
            EXPECT_EQ(intro, "Train your cook's seven stats. Challengers come once you own " +
                                 areas[5]->Name + ", the training centre opens once you own " +
                                 areas[11]->Name + ".");
        }
    }
}

// The help's first page says where a training is started and stopped: following it works.
TEST(AreaTrainings, TheHelpSaysWhereToStartATrainingAndThatWayStartsOne) {
    std::shared_ptr<GameState> state = CookGame();
    // With the options off the rows have no Start button, so the help has to tell the player to
    // tick the switch first.
    state->GameSettings->AdvTrainingOptions = false;
    CookScene s(state);
    ASSERT_TRUE(s.Click(TrainPanel + "/BtnHelp"));
    const std::string help = s.TextAt("Canvas/DialogTutorialFairy/Training1/InfoText");
    const std::string toggle = s.TextAt(TrainPanel + "/AreaTrainings/LabelAdvTraining");
    // The label is read from the scene and then searched for in the help, so renaming the switch
    // without changing the help makes this fail.
    EXPECT_NE(help.find("tick \"" + toggle + "\""), std::string::npos) << help;
    EXPECT_NE(help.find("Start or Stop button"), std::string::npos) << help;
    // The help is closed before its advice is followed on the panel.
    ASSERT_TRUE(s.Click("Canvas/DialogTutorialFairy/Training1/PageButtons/BtnSkip"));

    ASSERT_TRUE(s.Click(TrainPanel + "/AreaTrainings/ToggleAdvTraining"));
    NodeRef start = UiHelper::GetChildObject(TrainingRow(s, 3), "BtnStart");
    ASSERT_TRUE(start && start->ActiveInTree());
    EXPECT_EQ(CookScene::TextIn(start, "Text"), "Start");
    ASSERT_TRUE(s.Click(start));
    EXPECT_TRUE(s.State().PlayerTrainings[3]->IsActive);
    // The training is active as soon as the click is done; the run gives the refresh time to
    // change the label on the same button.
    s.kit.RunFor(0.1);
    EXPECT_EQ(CookScene::TextIn(start, "Text"), "Stop");
}

TEST(AreaTrainings, TheSubTabsSwitchThePanelsAndShowTheirChoiceAndTheirHelpPages) {
    struct Case {
        const char* button;
        const char* panel;
        TrainingArea area;
        const char* help;
    };
    // The scene opens on the Trainings sub-tab, so leaving it to the end makes every click a real
    // switch. It also leaves the right sub-tab open for the two-page help checked after the loop.
    const Case cases[] = {
        {"BtnBuildings", "AreaBuildings", TrainingArea::Upgrades, "Training4"},
        {"BtnChallenger", "AreaChallenger", TrainingArea::Challenger, "Training3"},
        {"BtnTrainings", "AreaTrainings", TrainingArea::Trainings, "Training1"},
    };
    CookScene s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(s.Click(TrainPanel + "/TabRow/" + c.button));
        // The choice is a static member of the screen and not part of the game state, so it is
        // read without going through the scene.
        EXPECT_EQ(AreaTrainings::CurrentArea, c.area);
        // All three panels are checked each time, so the panel left behind has to be hidden as
        // well.
        for (const char* panel : {"AreaTrainings", "AreaBuildings", "AreaChallenger"})
            EXPECT_EQ(s.Active(TrainPanel + "/" + panel), std::string(panel) == c.panel) << panel;
        for (const char* button : {"BtnTrainings", "BtnBuildings", "BtnChallenger"}) {
            const std::string look =
                UiHelper::GetButton(s.Find(TrainPanel + "/TabRow"), button)->GetImage()->SpriteName();
            EXPECT_EQ(look,
                      std::string(button) == c.button ? "Images/Ui/main_tab_selected" : "Images/Ui/main_tab");
        }
        ASSERT_TRUE(s.Click(TrainPanel + "/BtnHelp"));
        EXPECT_TRUE(s.Active("Canvas/DialogTutorialFairy"));
        EXPECT_TRUE(s.Active("Canvas/DialogTutorialFairy/" + std::string(c.help)));
        // Skip closes the help from any of these pages, which clears the way for the next round's
        // click on a sub-tab.
        ASSERT_TRUE(s.Click("Canvas/DialogTutorialFairy/" + std::string(c.help) + "/PageButtons/BtnSkip"));
        EXPECT_FALSE(s.Active("Canvas/DialogTutorialFairy"));
    }
    // The Trainings sub-tab's help has a second page.
    ASSERT_TRUE(s.Click(TrainPanel + "/BtnHelp"));
    // OK turns to the next page here, while Skip would close the help.
    ASSERT_TRUE(s.Click("Canvas/DialogTutorialFairy/Training1/PageButtons/BtnOk"));
    EXPECT_TRUE(s.Active("Canvas/DialogTutorialFairy/Training2"));

    // The sub-tab chosen stays across tab switches.
    ASSERT_TRUE(s.Click("Canvas/DialogTutorialFairy/Training2/PageButtons/BtnSkip"));
    ASSERT_TRUE(s.OpenTrain("BtnBuildings"));
    // Going to the map and back has to bring the centre up again, not the Trainings sub-tab that
    // the scene starts with.
    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnMap"));
    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnTrain"));
    EXPECT_TRUE(s.Active(BuildingArea));
}

TEST(AreaTrainings, WithoutAnyAreaOnlyThePanelsSwitchAndTheTrainingsButtonAnswers) {
    CookScene s;
    // Opened while the areas are still there, so that the centre's button gets its handler before
    // the list is emptied.
    ASSERT_TRUE(s.OpenTrain("BtnBuildings"));
    // The copy shares ownership of the areas and keeps them alive once the game's own list is
    // cleared.
    std::vector<std::shared_ptr<Area>> areas = s.State().Areas->AllAreas;
    s.State().Areas->AllAreas.clear();
    // The choice is set directly and then applied with ShowArea, so the panels have to switch with
    // no area to read and without a click on a sub-tab.
    AreaTrainings::CurrentArea = TrainingArea::Trainings;
    s.Trainings()->ShowArea();
    s.kit.Frame();
    EXPECT_TRUE(s.Active(TrainPanel + "/AreaTrainings"));
    EXPECT_FALSE(s.Active(BuildingArea));
    Ref<Button> centre = UiHelper::GetButton(s.Find(TrainPanel + "/TabRow"), "BtnBuildings");
    centre->Press();
    EXPECT_EQ(AreaTrainings::CurrentArea, TrainingArea::Upgrades) << "the earlier binding stays";
    // Coming back to Trainings needs no area, so this button has to answer with the list empty.
    UiHelper::GetButton(s.Find(TrainPanel + "/TabRow"), "BtnTrainings")->Press();
    EXPECT_EQ(AreaTrainings::CurrentArea, TrainingArea::Trainings);
    // The areas are put back before the scene ends, so it is torn down with the game it was built
    // on.
    s.State().Areas->AllAreas = areas;
}
