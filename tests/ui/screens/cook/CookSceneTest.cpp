// The trainings and magic screens' objects in the main scene and their row templates: every name the
// screens look up resolves to the node they mean, and what they show stays inside its panel without
// overlapping, every text fitting its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Conv.h"
#include "engine/SceneLint.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "model/progression/Building.h"
#include "model/progression/Cook.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Master.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "tests/ui/framework/LayoutRects.h"
#include "tests/ui/framework/TemplateWidgets.h"
#include "tests/ui/screens/cook/CookScene.h"
#include "ui/screens/cook/AreaPupil.h"

using namespace cook_scene;

namespace {

// An absent text or an empty one passes, because ExpectTidy hands over whatever Get<Text>()
// returns and many children hold no text. The slack of 0.5 keeps rounding in the layout from
// failing a text that just fits.
void ExpectFits(const NodeRef& node, const Ref<Text>& text) {
    if (!text || text->GetText().empty()) return;
    // A wrapped text breaks to the width of its box, so what can run out is the height. An
    // unwrapped one stays on its line, so its width is measured instead.
    if (text->Wrap()) {
        EXPECT_LE(text->PreferredHeight(), text->GetNode()->Rect()->Size().y + 0.5f)
            << node->Name() << " \"" << text->GetText() << "\" is cut off";
    } else {
        EXPECT_LE(text->PreferredWidth(), text->LaidOutWidth() + 0.5f)
            << node->Name() << " \"" << text->GetText() << "\" is cut off";
    }
}

// The shown children of `node`: inside it, apart from each other, their texts and button labels fitting.
void ExpectTidy(Engine& engine, const NodeRef& node) {
    // ASSERT returns from this helper only: a missing node is reported as a failure, and the
    // calling test goes on with its next panel.
    ASSERT_TRUE(node);
    SCOPED_TRACE(node->Path());
    const Rect outer = engine.ScreenRect(*node);
    std::vector<std::pair<std::string, Rect>> seen;
    for (const NodeRef& child : node->Children()) {
        // Hidden children are skipped, and below a hidden panel that means all of them. A page or
        // dialog therefore has to be open before it is passed in, which is why the tests click
        // their way to each one first.
        if (!child->ActiveInTree()) continue;
        const Rect area = engine.ScreenRect(*child);
        EXPECT_TRUE(Inside(area, outer)) << child->Name() << " leaves its panel";
        // Comparing with the children seen so far tests each pair once: the third child is held
        // against the first and the second, and the pair of those two was done a step earlier.
        for (const auto& [name, other] : seen)
            EXPECT_FALSE(Overlap(area, other)) << child->Name() << " overlaps " << name;
        seen.emplace_back(child->Name(), area);
        // Only direct children are visited, with the label of a button and the progress text of a
        // slider as the exceptions. A nested box such as "/TabRow" needs a call of its own.
        ExpectFits(child, child->Get<Text>());
        if (child->Get<Button>()) ExpectFits(child, UiHelper::GetText(child, "Text"));
        if (Ref<Slider> slider = child->Get<Slider>())
            ExpectFits(child, UiHelper::GetText(child, "TextProgress"));
    }
}

// The magic screen's pages fill its panel, their buttons on its heading line: none of them may cover the
// heading or the average feedings.
void ExpectHeadingClear(Engine& engine, const NodeRef& magicArea, const std::string& page) {
    SCOPED_TRACE(page);
    NodeRef pageNode = UiHelper::GetChildObject(magicArea, page);
    ASSERT_TRUE(pageNode && pageNode->ActiveInTree());
    // The heading and the feedings box are looked up from the whole magic area, not from the page,
    // so one that belongs to another branch of the area is still measured against this page's
    // children.
    for (const char* heading : {"TextHeading", "AvgFeedingsBox"}) {
        NodeRef fixedNode = UiHelper::GetChildObject(magicArea, heading);
        const Rect fixed = engine.ScreenRect(*fixedNode);
        for (const NodeRef& child : pageNode->Children()) {
            // Should the page itself hold the heading as a child, it would overlap its own
            // rectangle, so it is left out of the comparison.
            if (!child->ActiveInTree() || child == fixedNode) continue;
            EXPECT_FALSE(Overlap(engine.ScreenRect(*child), fixed)) << child->Name() << " covers " << heading;
        }
    }
}

void ExpectTidyRows(Engine& engine, const std::vector<NodeRef>& rows) {
    // Without this check an empty list would pass, since the loop below would have nothing to look
    // at.
    EXPECT_FALSE(rows.empty());
    for (const NodeRef& row : rows)
        ExpectTidy(engine, row);
}

}  // namespace

TEST(CookScene, EveryNameTheTrainingsAndMagicScreensLookUpResolvesToTheNodeTheyMean) {
    CookScene s;
    ASSERT_TRUE(s.loaded);
    // The lookups of the three screens are gathered into one list, so a single check covers them,
    // and each problem it returns becomes a failure of its own instead of ending the test at the
    // first.
    std::vector<Lookup> lookups = AreaTrainings::SceneLookups();
    for (const Lookup& lookup : AreaMagic::SceneLookups())
        lookups.push_back(lookup);
    for (const Lookup& lookup : AreaPupil::SceneLookups())
        lookups.push_back(lookup);
    for (const std::string& problem : SceneLint::Check(lookups))
        ADD_FAILURE() << problem;
}

TEST(CookScene, EveryRowTemplateHoldsTheWidgetsItsScreenFills) {
    // The pairs give a node name and the component expected there. A name may be listed twice when
    // two components are needed, as TextName of PupilLine is with Text and MouseOver.
    const std::vector<TemplateWidgets> cases = {
        {"Training",
         {{"SliderProgress", "Slider"},
          {"TextProgress", "Text"},
          {"TextTraining", "MouseOver"},
          {"TextLevel", "Text"},
          {"BtnStart", "Button"},
          {"Text", "Text"},
          {"InputFieldNext", "InputField"}}},
        {"BuildingLine",
         {{"Name", "MouseOver"},
          {"LevelValue", "Text"},
          {"BoostValue", "Text"},
          {"BtnUpgrade", "MouseOver"},
          {"Text", "Text"}}},
        {"FairyElement",
         {{"Name", "Text"}, {"Description", "Text"}, {"Fairy", "Image"}, {"BtnAction", "Button"}}},
        {"PupilLine",
         {{"TextName", "Text"},
          {"TextName", "MouseOver"},
          {"TextStatCurrent", "Text"},
          {"TextStatPupil", "Text"}}},
    };
    // This test builds only a kit and no CookScene, so it registers the components itself before
    // the templates are checked.
    TestKit kit;
    GameSetup::RegisterComponents();
    ExpectTemplateWidgets(cases);
}

TEST(CookScene, EveryPanelPageAndDialogKeepsItsContentInsideWithoutOverlap) {
    std::shared_ptr<GameState> state = CookGame(12, 10);
    // One second past the hour, so the Challenger page lists its rows. The same timer is set to 0
    // further down to get the page's other state.
    state->Statistic->ChallengerTimer = Conv::OneHourMs + 1000;
    state->Statistic->CompletedPPCs = 1;
    state->Upgrades->HasFeedAll = true;
    state->Upgrades->MagicTokens = 1;
    state->Upgrades->CookingMedals = 1000;
    state->Buildings[6]->Level = 123456;
    // A reference, so the lines below change the fairy held by the state. The index matters again
    // later: the click on row 3 of the fairy list has to open this fairy's page.
    Fairy& longest = *state->Fairies[3];
    // As long as the rename input lets a name be.
    longest.Name = "Princess Moonwhisper";
    longest.Evolution = 3;
    longest.MagicGrowth = 123456.78;
    longest.Magic = 9876543;
    longest.Skill2 = FairySkill::Combination;
    longest.Skill3 = FairySkill::Research;
    longest.MascotInArea = 12;
    // The long values go in before Init and before the scene is built, so the screens are first
    // drawn with them.
    state->Init();
    CookScene s(state);
    Engine& engine = s.kit.engine;

    // The trainings, with the longest names and the advanced options shown.
    ExpectTidy(engine, s.Find(TrainPanel));
    for (const char* part :
         {"/TabRow", "/AreaTrainings", "/AreaTrainings/ListHeader", "/AreaTrainings/NextAt"})
        ExpectTidy(engine, s.Find(TrainPanel + part));
    ExpectTidyRows(engine, s.Rows(TrainingRows));

    // The buildings are measured only after their tab is opened, as a hidden page would have no
    // shown children to check.
    ASSERT_TRUE(s.OpenTrain("BtnBuildings"));
    for (const char* part : {"/AreaBuildings", "/AreaBuildings/ListHeader"})
        ExpectTidy(engine, s.Find(TrainPanel + part));
    ExpectTidyRows(engine, s.Rows(BuildingRows));

    ASSERT_TRUE(s.OpenTrain("BtnChallenger"));
    for (const char* part : {"/AreaChallenger", "/AreaChallenger/ListHeader", "/AreaChallenger/BgAutoBattle"})
        ExpectTidy(engine, s.Find(TrainPanel + part));
    ExpectTidyRows(engine, s.Rows(ChallengerRows));
    // Before the hour the cost of the bets stands where the rows will.
    s.State().Statistic->ChallengerTimer = 0;
    // The timer was changed behind the screen's back, so the page is rebuilt by hand and a frame
    // is run before its nodes are read.
    s.Trainings()->ShowArea();
    s.kit.Frame();
    EXPECT_TRUE(s.Active(ChallengerArea + "/Rows/InfoCost"));
    EXPECT_FALSE(s.Active(ChallengerArea + "/ListHeader"));
    ExpectTidy(engine, s.Find(TrainPanel + "/AreaChallenger"));
    // InfoCost lies below Rows, one level deeper than the ExpectTidy call above looks, so its text
    // is checked separately.
    ExpectFits(s.Find(ChallengerArea + "/Rows/InfoCost"), s.kit.Get<Text>(ChallengerArea + "/Rows/InfoCost"));

    // The fairies, the page of the one with the longest texts, and its two dialogs.
    ASSERT_TRUE(s.OpenMagic());
    s.kit.RunFor(0.1);
    ExpectHeadingClear(engine, s.Find(MagicArea), "ListArea");
    ExpectTidy(engine, s.Find(MagicArea + "/ListArea"));
    ExpectTidyRows(engine, s.Rows(FairyRows));
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(s.Row(FairyRows, 3), "BtnAction")));
    ASSERT_TRUE(s.Active(FairyPage));
    s.kit.RunFor(0.1);
    ExpectHeadingClear(engine, s.Find(MagicArea), "FairyArea");
    for (const char* part : {"", "/Card", "/Values", "/Values/RowGrowth", "/Skills", "/Skills/RowSkill1",
                             "/Skills/RowSkill2", "/Skills/RowSkill3", "/Bars", "/Actions"})
        ExpectTidy(engine, s.Find(FairyPage + part));
    // Renaming shows the input below the name.
    ASSERT_TRUE(s.Click(FairyPage + "/Card/BtnRename"));
    ExpectTidy(engine, s.Find(FairyPage + "/Card"));

    ASSERT_TRUE(s.Click(FairyPage + "/Actions/BtnEvolve"));
    ASSERT_TRUE(s.Active(EvolveDialog));
    // The dialog's root has to span the full 1200 x 750 screen, since that is what lets it catch
    // clicks meant for the page below.
    EXPECT_EQ(engine.ScreenRect(*s.Find(EvolveDialog)), (Rect{0, 0, 1200, 750}));
    ExpectTidy(engine, s.Find(EvolveDialog + "/Panel"));
    ExpectTidy(engine, s.Find(EvolveDialog + "/Panel/ScrollView"));
    ExpectTidyRows(engine, s.Rows(EvolveRows));
    EXPECT_FALSE(s.kit.Click(FairyPage + "/Actions/BtnEvolve")) << "the dialog blocks the page below";
    // The dialog must be closed here, or the click on BtnChangeSkill that follows would be blocked
    // just as the one on BtnEvolve was.
    ASSERT_TRUE(s.Click(EvolveDialog + "/Panel/BtnBack"));

    ASSERT_TRUE(s.Click(FairyPage + "/Actions/BtnChangeSkill"));
    ASSERT_TRUE(s.Active(ChangeSkillDialog));
    ExpectTidy(engine, s.Find(ChangeSkillDialog + "/Panel"));
    ExpectTidyRows(engine, s.Rows(ChangeSkillRows));
    ASSERT_TRUE(s.Click(ChangeSkillDialog + "/Panel/BtnBack"));

    // The fairy is already the mascot of area 12, so the first click asks about removing it. Only
    // once that is confirmed does the second click on the same button open the order dialog.
    ASSERT_TRUE(s.Click(FairyPage + "/Actions/BtnMascot"));
    ASSERT_TRUE(s.DialogShown()) << "the removal of the mascot of the twelfth area";
    ASSERT_TRUE(s.Ok());
    ASSERT_TRUE(s.Click(FairyPage + "/Actions/BtnMascot"));
    ASSERT_TRUE(s.Active(OrderDialog));
    ExpectTidy(engine, s.Find(OrderDialog + "/Panel"));
    ExpectTidyRows(engine, s.Rows(OrderRows));
}

TEST(CookScene, ThePupilPanelAndTheChallengesDialogKeepTheirContentInsideWithoutOverlap) {
    std::shared_ptr<GameState> state = CookGame(30);
    state->Statistic->BonusSecretsReceived = true;
    state->Statistic->CompletedCCs = 19;
    state->Tutorial->FreeArea30TokenReceived = true;
    // The longest numbers: billions of base stats, a master of millions and a fame of billions.
    for (const std::shared_ptr<Training>& training : state->PlayerTrainings)
        training->BaseLevel = 987654321;
    // The base levels were written straight into the trainings, so the update has to follow the
    // loop. The master's numbers are set after it, so that it cannot replace them.
    state->UpdatePlayerValues();
    state->Master->Speed = 1234567.89;
    state->Master->Fame = 9876543210.0;
    state->Player->BattlesWon = 123456;
    CookScene s(state);
    Engine& engine = s.kit.engine;
    s.Main()->ShowTab(Tabs::Pupil);
    s.kit.Frame();
    const std::string panel = "Canvas/PupilArea";
    ExpectTidy(engine, s.Find(panel));
    for (const char* part : {"/StatsHeader", "/BoostBox"})
        ExpectTidy(engine, s.Find(panel + part));
    ExpectTidyRows(engine, s.Rows(panel + "/StatsFrame/AreaStats"));
    Rect frame = engine.ScreenRect(*s.Find(panel + "/StatsFrame"));
    // ExpectTidyRows looks only inside each row and would miss rows running out at the bottom.
    // They are children of AreaStats and not of the frame, so the check of the panel does not
    // reach them either.
    for (const NodeRef& row : s.Rows(panel + "/StatsFrame/AreaStats"))
        EXPECT_TRUE(Inside(engine.ScreenRect(*row), frame)) << "ten rows fit their frame";

    // A running challenge in place of the introduction.
    s.State().Statistic->CurrentChallenge = ChallengeType::PupilPupilChallenge;
    // Forty days in milliseconds. As with the Challenger timer, the state is changed directly, so
    // ShowArea and a frame are needed before the text is measured.
    s.State().Statistic->ChallengeTimer = 40.0 * Conv::OneDayMs;
    s.Find(panel)->Get<AreaPupil>()->ShowArea();
    s.kit.Frame();
    ExpectFits(s.Find(panel + "/TextChallenge"), s.kit.Get<Text>(panel + "/TextChallenge"));

    const std::string dialog = "Canvas/DialogChallenges";
    ASSERT_TRUE(s.Click(panel + "/BtnChallenges"));
    ASSERT_TRUE(s.Active(dialog));
    EXPECT_EQ(engine.ScreenRect(*s.Find(dialog)), (Rect{0, 0, 1200, 750}));
    // The info is measured after pointing at each choice, without a click, and the trace names the
    // choice a failure belongs to.
    for (const char* choice : {"BtnPPC", "BtnCC"}) {
        SCOPED_TRACE(choice);
        ASSERT_TRUE(s.kit.Hover(dialog + "/" + choice));
        s.kit.Frame();
        ExpectTidy(engine, s.Find(dialog + "/Panel"));
        // The info text is as tall as it is, from the top of its scroll frame.
        Ref<Text> info = s.kit.Get<Text>(dialog + "/ChallengeInfo");
        // The text may be taller than the frame it scrolls in, so Inside would be the wrong
        // question. Instead its top has to meet the frame's top within 0.5, and its height has to
        // be enough for its lines at the width it was given.
        const Rect text = engine.ScreenRect(*info->GetNode());
        EXPECT_NEAR(text.y, engine.ScreenRect(*info->GetNode()->Parent()).y, 0.5);
        EXPECT_GE(text.height + 0.5f, info->PreferredHeightAt(text.width));
    }
    EXPECT_FALSE(s.kit.Click(panel + "/BtnRetire")) << "the dialog blocks the panel below";
}
