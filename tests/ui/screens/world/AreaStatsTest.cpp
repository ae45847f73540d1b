// The statistics screen on the real main scene: the cook page, the statistics page with the all-time
// record it raises, the once-a-second rebuild and the title dialog for both sexes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "core/Title.h"
#include "engine/Image.h"
#include "engine/SceneLint.h"
#include "engine/Template.h"
#include "engine/Utf8.h"
#include "model/progression/Training.h"
#include "model/progression/Trainings.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/screens/world/WorldScenes.h"
#include "ui/framework/MouseOver.h"
#include "ui/screens/world/AreaStats.h"

namespace {

// Ends in a slash so that a node name can be appended directly; Rows is the parent whose children
// are the page's lines.
const std::string Panel = "Canvas/StatsArea/";
const std::string Rows = Panel + "AreaStats";

struct Row {
    std::string name;  // "" for a spacer
    std::string value;
    std::string tooltip;
};

// Opens the statistics tab of the main scene and reads the page back from its nodes. Reading goes
// through the live nodes each time, so a test sees what the last rebuild left there. State changes
// meant for the first build have to be made on the state passed in.
struct StatsPage {
    explicit StatsPage(std::shared_ptr<GameState> state = MapGame())
        : scene(std::move(state), [] {
              // Static members outlive a scene, so without this reset a test could start from what
              // an earlier one left behind.
              ResetWorldStatics();
              AreaStats::show = false;
          }) {
        EXPECT_TRUE(scene.loaded);
        scene.kit.RunFor(1.1);
        scene.Main()->ShowTab(Tabs::Stats);
        scene.kit.Frame();
    }
    GameState& State() const { return *App::State; }
    Ref<AreaStats> Screen() const { return scene.kit.Get<AreaStats>("Canvas/StatsArea"); }
    // Turns the child nodes into plain rows in display order. The copies stay readable after the
    // page is rebuilt and its old nodes are gone.
    std::vector<Row> Shown() const {
        std::vector<Row> rows;
        for (const NodeRef& row : scene.Find(Rows)->Children()) {
            NodeRef name = UiHelper::GetChildObject(row, "TextName");
            // A spacer is a row whose name node is switched off; it becomes a Row with three empty
            // strings, which keeps its place in the order and in the count.
            if (!name->ActiveSelf()) {
                rows.push_back({});
                continue;
            }
            Ref<MouseOver> tooltip = name->Get<MouseOver>();
            rows.push_back({name->Get<Text>()->GetText(), UiHelper::GetText(row, "TextStat")->GetText(),
                            tooltip ? tooltip->ToolTipText : ""});
        }
        return rows;
    }
    // A missing row gives a text that names it, so a failed comparison tells what was looked for
    // instead of just showing an empty value.
    std::string ValueOf(const std::string& name) const {
        for (const Row& row : Shown()) {
            if (row.name == name) return row.value;
        }
        return "<no row " + name + ">";
    }
    // Returns a pointer into the caller's vector, or null without a match. The vector has to be
    // kept in a variable for as long as the pointer is used; with duplicate names the first row
    // wins.
    const Row* Find(const std::vector<Row>& rows, const std::string& name) const {
        for (const Row& row : rows) {
            if (row.name == name) return &row;
        }
        return nullptr;
    }
    ::testing::AssertionResult Press(const std::string& path) {
        ::testing::AssertionResult clicked = scene.kit.Click(path);
        // One frame lets the click take effect on the page before the caller looks at it. It runs
        // after a failed click too, and the click's result is what is returned.
        scene.kit.Frame();
        return clicked;
    }

    MainScene scene;
};

std::vector<std::string> Names(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (const Row& row : rows)
        names.push_back(row.name);
    return names;
}

}  // namespace

TEST(AreaStats, EveryNameTheScreenLooksUpResolvesToTheNodeItMeans) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    // Adds one failure per problem, so a single run lists all unresolved names instead of stopping
    // at the first.
    for (const std::string& problem : SceneLint::Check(AreaStats::SceneLookups()))
        ADD_FAILURE() << problem;
}

TEST(AreaStats, TheRowTemplateHoldsTheNameWithItsTooltipAndTheValue) {
    TestKit kit;
    // The prefab is loaded here without the main scene, so the component types are registered by
    // hand before the template is read.
    GameSetup::RegisterComponents();
    std::shared_ptr<const Template> row = UiHelper::TemplateFromRes("StatsElement");
    ASSERT_TRUE(row) << "Prefabs/StatsElement does not load";
    NodeRef root = row->Root();
    EXPECT_TRUE(root->Get<Image>()) << "its stripe";
    // These are the parts StatsPage::Shown reads from a finished row: the name with its tooltip,
    // and the value.
    NodeRef name = UiHelper::GetChildObject(root, "TextName");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->Get<Text>());
    EXPECT_TRUE(name->Get<MouseOver>());
    EXPECT_TRUE(UiHelper::GetText(root, "TextStat"));
}

TEST(AreaStats, TheCookPageListsTheStatsWithTheirBaseValuesAndTheTwoScores) {
    std::shared_ptr<GameState> state = MapGame();
    // The stats follow from the trainings.
    state->PlayerTrainings[static_cast<size_t>(Trainings::Speed)]->BaseLevel = 80;
    state->PlayerTrainings[static_cast<size_t>(Trainings::Idea)]->BaseLevel = 33;
    // The cook's stats are recomputed from the training levels here; without this call the new
    // base levels would not show in them.
    state->UpdatePlayerValues();
    state->Player->Fame = 12.345;
    state->Statistic->OmbraScore = 500000;
    StatsPage page(state);
    const Cook& player = *page.State().Player;
    // Makes sure the training had an effect, as comparing two zeros further down would prove
    // nothing.
    ASSERT_GT(player.Speed, CDouble(0));
    std::vector<Row> rows = page.Shown();
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"", "", "Speed", "Precision", "Instinct", "Sense",
                                                     "Taste", "Intelligence", "Idea", "Preparation", "", "",
                                                     "Experience", "Fame"}));
    const Row* speed = page.Find(rows, "Speed");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->value, player.Speed.GuiText());
    // Cuts out the last line of the tooltip. Without a line break rfind gives npos, and npos + 1
    // wraps to 0, so the whole text would be compared.
    EXPECT_EQ(speed->tooltip.substr(speed->tooltip.rfind('\n') + 1),
              "Base Speed: " + player.BaseSpeed.GuiText());
    EXPECT_NE(player.BaseSpeed, CDouble(0));
    EXPECT_EQ(page.Find(rows, "Idea")->value, player.Idea.GuiText());
    // Its training was left untouched, so this row shows how a stat of zero is written.
    EXPECT_EQ(page.Find(rows, "Precision")->value, "0");
    EXPECT_EQ(page.Find(rows, "Fame")->value, "12.35") << "fame with up to two decimals";
    EXPECT_TRUE(page.scene.Active(Panel + "OmbraArea"));
    EXPECT_TRUE(page.scene.Active(Panel + "KeshArea"));
    EXPECT_EQ(page.scene.kit.Get<Text>(Panel + "OmbraArea/OmbraScoreValue")->GetText(), "500,000");
    EXPECT_EQ(page.scene.kit.Get<Text>(Panel + "TextName")->GetText(),
              "Tester, " + page.State().CurrentTitle);
}

TEST(AreaStats, TheStatisticsPageRaisesTheAllTimeRecordWhichTheCookPageLeavesAlone) {
    std::shared_ptr<GameState> state = MapGame();
    for (const std::shared_ptr<Training>& training : state->PlayerTrainings)
        training->BaseLevel = 100;
    state->UpdatePlayerValues();
    // A record far below the total of trainings at level 100, so that raising it is visible.
    state->Statistic->TotalStatsAllTime = 10;
    state->Statistic->TimePlayed = 5400000;
    state->Statistic->TotalIncome = 0;
    StatsPage page(state);
    EXPECT_EQ(page.State().Statistic->TotalStatsAllTime, CDouble(10)) << "the cook page shows no record";

    ASSERT_TRUE(page.Press(Panel + "BtnStatistics"));
    EXPECT_FALSE(page.Screen()->CookStats);
    // Copied as a value, because the total is compared again after the trainings have been
    // lowered.
    const CDouble total = page.State().Player->TotalStats();
    EXPECT_EQ(page.State().Statistic->TotalStatsAllTime, total);
    std::vector<Row> rows = page.Shown();
    EXPECT_EQ(rows.size(), 24u);
    EXPECT_EQ(page.Find(rows, "Total Stats")->value, total.GuiText());
    EXPECT_NE(page.Find(rows, "Total Stats")->tooltip.find("\nTotal Stats this run: " + total.GuiText()),
              std::string::npos);
    EXPECT_EQ(page.Find(rows, "Time total")->value, Conv::MsToGuiText(int64_t{5400000}, true));
    // An income of 0 has no finite logarithm, yet the tooltip has to show a plain 0.
    EXPECT_EQ(page.Find(rows, "Income total")->tooltip,
              "The total income you made since you started the game.\nLog2 * 100 which is used for the "
              "highscore: 0");
    EXPECT_EQ(page.Find(rows, "Secrets gained current")->tooltip,
              "How many secrets you gained with this pupil.\nThe maximum this pupil can get is " +
                  page.State().Upgrades->MaxSecretsPupil.GuiText() + ".");
    // These nodes belong to the cook page and have to disappear while the statistics are shown.
    for (const char* hidden : {"OmbraArea", "KeshArea", "BtnEdit", "TextName"})
        EXPECT_FALSE(page.scene.Active(Panel + hidden)) << hidden;

    // A lower total later keeps the record.
    for (const std::shared_ptr<Training>& training : page.State().PlayerTrainings)
        training->BaseLevel = 0;
    page.State().UpdatePlayerValues();
    // Longer than the one second between rebuilds, so the page has been built with the lower total
    // before the record is checked.
    page.scene.kit.RunFor(1.1);
    ASSERT_LT(page.State().Player->TotalStats(), total);
    EXPECT_EQ(page.State().Statistic->TotalStatsAllTime, total);
    ASSERT_TRUE(page.Press(Panel + "BtnCook"));
    EXPECT_TRUE(page.scene.Active(Panel + "OmbraArea"));
}

TEST(AreaStats, ThePageIsRebuiltOnceASecond) {
    StatsPage page;
    // Set after the page was built, so the old value stays on screen until the next rebuild. At
    // 0.5 s the row still reads 0; at 0.5 + 0.6 = 1.1 s the second has passed and it reads 77.
    page.State().Player->Experience = 77;
    page.scene.kit.RunFor(0.5);
    EXPECT_EQ(page.ValueOf("Experience"), "0");
    page.scene.kit.RunFor(0.6);
    EXPECT_EQ(page.ValueOf("Experience"), "77");
    // The cook page has 14 rows, spacers included; a rebuild that added to the old rows instead of
    // replacing them would show 28.
    EXPECT_EQ(page.Shown().size(), 14u) << "the old rows are gone";
}

TEST(AreaStats, TitlesReadAsWordsAndAFemalePlayerIsAQueenAndAGoddess) {
    struct Case {
        Title title;
        Gender sex;
        const char* text;
    };
    // Covers the special wordings: "of" stays in lower case, King and God have a female form, and
    // a title such as Restaurant Owner reads the same for a woman.
    const Case cases[] = {
        {Title::NewbieCook, Gender::Male, "Newbie Cook"},
        {Title::FairyKing, Gender::Male, "Fairy King"},
        {Title::FairyKing, Gender::Female, "Fairy Queen"},
        {Title::GodOfFairies, Gender::Male, "God of Fairies"},
        {Title::GodOfFairies, Gender::Female, "Goddess of Fairies"},
        {Title::RestaurantOwner, Gender::Female, "Restaurant Owner"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreaStats::TitleText(c.title, c.sex), c.text);
    // A save keeps a title of at most MaxTitleLength characters: every title the game gives fits.
    for (int title = static_cast<int>(Title::NewbieCook); title <= static_cast<int>(Title::KillerCook);
         ++title) {
        for (Gender sex : {Gender::Male, Gender::Female}) {
            const std::string text = AreaStats::TitleText(static_cast<Title>(title), sex);
            // Counts characters rather than bytes, which is how the limit is meant.
            EXPECT_LE(Utf8::Count(text), GameState::MaxTitleLength) << text;
        }
    }
}

TEST(AreaStats, TheTitleDialogListsTheTitlesAndStoresTheOneChosenAsShown) {
    for (Gender sex : {Gender::Male, Gender::Female}) {
        SCOPED_TRACE(static_cast<int>(sex));
        std::shared_ptr<GameState> state = MapGame();
        state->Player->Sex = sex;
        // One title with a single wording and two that depend on the sex, so the list and the
        // stored title can be checked for both.
        state->AvailableTitles = {Title::NewbieCook, Title::FairyKing, Title::GodOfFairies};
        StatsPage page(state);
        ASSERT_TRUE(page.Press(Panel + "BtnEdit"));
        ASSERT_TRUE(page.scene.Active("Canvas/DialogTitle"));
        std::vector<NodeRef> rows = page.scene.Find("Canvas/DialogTitle/AreaElements")->Children();
        ASSERT_EQ(rows.size(), 3u);
        std::vector<std::string> shown;
        for (const NodeRef& row : rows) {
            shown.push_back(UiHelper::GetText(row, "Name")->GetText());
            EXPECT_FALSE(UiHelper::GetChildObject(row, "Image")->ActiveSelf());
            EXPECT_EQ(UiHelper::GetText(UiHelper::GetChildObject(row, "BtnSelect"), "Text")->GetText(),
                      "Select");
        }
        const bool female = sex == Gender::Female;
        EXPECT_EQ(shown, (std::vector<std::string>{"Newbie Cook", female ? "Fairy Queen" : "Fairy King",
                                                   female ? "Goddess of Fairies" : "God of Fairies"}));
        // The third row is chosen because its wording differs between the sexes: storing the male
        // form for a female player would fail below.
        ASSERT_TRUE(page.scene.kit.Click(UiHelper::GetChildObject(rows[2], "BtnSelect")));
        page.scene.kit.Frame();
        // The title is kept as the displayed text, not as an enum value, and the name line on the
        // page has to follow in the same frame.
        EXPECT_EQ(page.State().CurrentTitle, shown[2]);
        EXPECT_FALSE(page.scene.Active("Canvas/DialogTitle"));
        EXPECT_EQ(page.scene.kit.Get<Text>(Panel + "TextName")->GetText(), "Tester, " + shown[2]);
    }
}
