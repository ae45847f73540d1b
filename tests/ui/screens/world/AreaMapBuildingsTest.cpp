// The owned page's advertising and buildings dialogs on the real main scene: campaign costs in one area
// and in all areas, the purchase and its refusal, building costs with their steps, the count taken when
// its edit ends, and buildings bought for one area or for all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "engine/InputField.h"
#include "engine/Toggle.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/screens/world/WorldScenes.h"

namespace {

// Both dialog prefixes end in a slash so that a row or button name can be appended directly, while
// Count is a complete path to the input field.
const std::string Advertise = "Canvas/DialogAdvertise/Panel/";
const std::string Buildings = "Canvas/DialogBuildings/Panel/";
const std::string Count = Buildings + "InputField";

// Sets the area's buildings so that it houses `people` (apartment houses only) and earns nothing more.
void Populate(Area& area, double people) {
    // An apartment house holds 20 people, so 1000 people become 50 houses. The other three
    // population sources are zeroed so that campaign costs follow from `people` alone.
    area.PopulationBuilding1 = people / 20;
    area.PopulationBuilding2 = 0;
    area.PopulationBuilding3 = 0;
    area.UltimateBuilding = 0;
}

// The owned first area (and as many more as `owned`) with `money`, the map page shown on the first.
std::shared_ptr<GameState> OwnedGame(size_t owned, double money) {
    // Money is written after the areas are handed over, so the argument is the balance the test
    // starts with, whatever the setup did before.
    std::shared_ptr<GameState> state = MapGame();
    OwnAreas(*state, owned);
    state->Money = money;
    return state;
}

// Adds to the map page the steps these tests repeat. Press, Confirm and EnterCount return the
// result of the click or typing, so that a caller can stop with ASSERT_TRUE when a control can't
// be used.
struct OwnedPage : MapPage {
    using MapPage::MapPage;

    // A missing text reads as an empty string, so comparing it with a non-empty expectation fails
    // the test instead of dereferencing null.
    std::string Text(const std::string& path) const {
        // The leading :: is needed because inside this struct the plain name Text means this
        // method, not the engine's type.
        Ref<::Text> text = scene.kit.Get<::Text>(path);
        return text ? text->GetText() : "";
    }
    ::testing::AssertionResult Press(const std::string& path) {
        ::testing::AssertionResult clicked = scene.kit.Click(path);
        // The frame runs before the result is returned, so callers can check dialogs and texts
        // right after a press.
        scene.kit.Frame();
        return clicked;
    }
    // Answers the confirmation with OK.
    ::testing::AssertionResult Confirm() { return Press("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"); }
    std::string Question() const { return Text("Canvas/_BaseTools/BgDialog/TextMessage"); }
    // Types `text` into the count field of the buildings dialog and ends the edit with Enter.
    ::testing::AssertionResult EnterCount(const std::string& text) {
        // Emptying the field first makes `text` its whole content rather than an addition to the
        // count already there. The field is used without a null check, so the buildings dialog
        // must be open before this call.
        scene.kit.Get<InputField>(Count)->SetTextWithoutNotify("");
        ::testing::AssertionResult typed = scene.kit.Type(Count, text);
        // Typing alone doesn't change the count. Enter ends the edit, and the frame after it lets
        // the page show the result.
        scene.kit.PressKey(Key::Enter);
        scene.kit.Frame();
        return typed;
    }
};

}  // namespace

TEST(AreaMapBuildings, FiveCampaignsCostThePopulationTimesTheFourthPowerOfTheirTier) {
    std::shared_ptr<GameState> state = OwnedGame(1, 1e9);
    Populate(*state->Areas->AllAreas[0], 1000);
    OwnedPage page(state);
    ASSERT_TRUE(page.Click("BtnExplore"));
    ASSERT_TRUE(page.scene.Active("Canvas/DialogAdvertise"));
    // The fourth powers of 1 to 5 are written out, so the expectation doesn't repeat the formula
    // under test. Tier 3 with 1000 people costs 1000 * 81 = 81,000.
    const double multiple[] = {1, 16, 81, 256, 625};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // Rows are numbered from 1 and the array from 0, hence the index i - 1 below.
        const std::string row = Advertise + "Ad" + std::to_string(i) + "/";
        EXPECT_EQ(page.Text(row + "CostValue"), CDouble(1000 * multiple[i - 1]).DollarText());
        EXPECT_EQ(page.Text(row + "BoostValue"), std::to_string(10 * i) + "% for 3:00 hours");
    }
}

TEST(AreaMapBuildings, ACampaignIsPaidBookedAndReplacesTheOneRunning) {
    std::shared_ptr<GameState> state = OwnedGame(1, 1e9);
    Area& area = *state->Areas->AllAreas[0];
    Populate(area, 1000);
    OwnedPage page(state);
    ASSERT_TRUE(page.Click("BtnExplore"));

    ASSERT_TRUE(page.Press(Advertise + "Ad3/BtnStart"));
    EXPECT_EQ(
        page.Question(),
        "Do you want to spend $ 81,000 to start the advertisment campaign to boost the sales speed for 30% "
        "for 3:00 hours?\nThis will overwrite the current advertisment boost if there is any!");
    // Read while the question is still open, before anything is paid, so that the later difference
    // is the campaign's cost alone.
    const CDouble maintenance = area.Restaurant->CostMaintenance;
    ASSERT_TRUE(page.Confirm());
    EXPECT_EQ(page.State().Money, CDouble(1e9 - 81000));
    EXPECT_EQ(area.Restaurant->AdBoost, CDouble(30));
    // Three hours are 3 * 60 * 60 * 1000 = 10,800,000 milliseconds. The bound leaves one second of
    // slack for time that passes between the purchase and this check.
    EXPECT_GT(area.Restaurant->AdTimer, CDouble(10800000 - 1000)) << "three hours, from the click on";
    EXPECT_EQ(area.Restaurant->CostMaintenance, maintenance + CDouble(81000));
    EXPECT_FALSE(page.scene.Active("Canvas/DialogAdvertise"));
    EXPECT_EQ(page.Toast(), "You started an advertisment campaign for " + area.Restaurant->Name +
                                "! The sales speed of your dishes will increase for a while.");

    // A weaker campaign replaces a stronger one; with the money dialogs off it starts at once.
    page.State().GameSettings->ShowMoneyDialogs = false;
    // The purchase closed the dialog, so it has to be opened again before another campaign can be
    // chosen.
    ASSERT_TRUE(page.Click("BtnExplore"));
    ASSERT_TRUE(page.Press(Advertise + "Ad1/BtnStart"));
    EXPECT_EQ(area.Restaurant->AdBoost, CDouble(10));
    // The second campaign costs its full 1000 on top of the 81,000, with nothing credited for the
    // time left on the first.
    EXPECT_EQ(page.State().Money, CDouble(1e9 - 82000));
}

TEST(AreaMapBuildings, WithoutTheMoneyNoCampaignStartsAndTheDialogStaysOpen) {
    // One dollar short of the cheapest campaign, which costs 1000 * 1 for this population.
    std::shared_ptr<GameState> state = OwnedGame(1, 999);
    Populate(*state->Areas->AllAreas[0], 1000);
    state->GameSettings->ShowMoneyDialogs = false;
    OwnedPage page(state);
    ASSERT_TRUE(page.Click("BtnExplore"));
    ASSERT_TRUE(page.Press(Advertise + "Ad1/BtnStart"));
    EXPECT_EQ(page.Toast(), "You don't have enough money!");
    EXPECT_EQ(page.State().Money, CDouble(999));
    // A timer still at zero shows that the refusal comes before anything is booked on the
    // restaurant.
    EXPECT_EQ(page.State().Areas->AllAreas[0]->Restaurant->AdTimer, CDouble(0));
    EXPECT_TRUE(page.scene.Active("Canvas/DialogAdvertise"));
}

TEST(AreaMapBuildings, InAllAreasTheCampaignCostsTheSumAndEachRestaurantBooksItsShare) {
    std::shared_ptr<GameState> state = OwnedGame(2, 1e9);
    // Unequal populations tell a split by area from an even one: tier 2 costs 16 * 4000 = 64,000,
    // of which 16,000 falls to the first restaurant and 48,000 to the second.
    Populate(*state->Areas->AllAreas[0], 1000);
    Populate(*state->Areas->AllAreas[1], 3000);
    state->GameSettings->ShowMoneyDialogs = false;
    OwnedPage page(state);
    ASSERT_TRUE(page.Click("BtnExplore"));
    ASSERT_TRUE(page.Press(Advertise + "BtnAll"));
    EXPECT_EQ(page.Map()->AdvertiseAllAreas, true);
    EXPECT_EQ(page.Text(Advertise + "Ad2/CostValue"), CDouble(100 * 16 * 40).DollarText());
    EXPECT_EQ(page.Text(Advertise + "BtnAll/Text").empty(), false);

    Restaurant& first = *page.State().Areas->AllAreas[0]->Restaurant;
    Restaurant& second = *page.State().Areas->AllAreas[1]->Restaurant;
    const CDouble firstBefore = first.CostMaintenance;
    const CDouble secondBefore = second.CostMaintenance;
    ASSERT_TRUE(page.Press(Advertise + "Ad2/BtnStart"));
    // The shared balance is charged once with the sum, while the two maintenance figures below
    // carry only their own area's part.
    EXPECT_EQ(page.State().Money, CDouble(1e9 - 64000));
    EXPECT_EQ(first.CostMaintenance, firstBefore + CDouble(16000));
    EXPECT_EQ(second.CostMaintenance, secondBefore + CDouble(48000));
    EXPECT_EQ(first.AdBoost, CDouble(20));
    EXPECT_EQ(second.AdBoost, CDouble(20));

    // The mode stays for the next opening; Current Area goes back to the one area.
    ASSERT_TRUE(page.Click("BtnExplore"));
    // 4000 is the combined population at tier 1, which proves that the reopened dialog still
    // counts both areas.
    EXPECT_EQ(page.Text(Advertise + "Ad1/CostValue"), CDouble(4000).DollarText());
    ASSERT_TRUE(page.Press(Advertise + "BtnCurrent"));
    EXPECT_EQ(page.Text(Advertise + "Ad1/CostValue"), CDouble(1000).DollarText());
}

// The step depends on built plus count: up to 100 it is 1, up to 1000 it is 2, up to 10,000 it is
// 6, and beyond that 24. It applies to the whole batch, so with 95 built and 10 more, all ten cost
// double although five of them stay within the first hundred.
TEST(AreaMapBuildings, ABatchCostsItsSummedPriceTimesTheStepOfTheLastBuildingItReaches) {
    struct Case {
        double built;
        int count;
        double factor;
    };
    // The cases sit on both sides of the limits: 990 + 10 ends at 1000 and keeps 2, while 991 + 10
    // ends at 1001 and takes 6.
    const Case cases[] = {
        {90, 10, 1},  {95, 10, 2},   {0, 100, 1},    {0, 101, 2},    {990, 10, 2},
        {991, 10, 6}, {9990, 10, 6}, {9991, 10, 24}, {0, 10001, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.built) + " built, " + std::to_string(c.count) + " more");
        // A fresh game per case keeps the count and buildings of one case out of the next.
        std::shared_ptr<GameState> state = OwnedGame(1, 1e9);
        Area& area = *state->Areas->AllAreas[0];
        area.PopulationBuilding1 = c.built;
        OwnedPage page(state);
        ASSERT_TRUE(page.Click("BtnBuild"));
        ASSERT_TRUE(page.EnterCount(std::to_string(c.count)));
        EXPECT_EQ(page.Map()->BuildingCount, c.count);
        // The area's own cost function gives the sum without the step, so the factor is multiplied
        // in for the expected text.
        const CDouble summed = area.PopulationBuilding1Cost(CDouble(c.count));
        EXPECT_EQ(page.Text(Buildings + "ApparmentLine/CostValue"),
                  (summed * CDouble(c.factor)).DollarText());
    }
}

TEST(AreaMapBuildings, TheCountIsTakenWhenItsEditEndsAndKeptBetweenOneAndTenMillion) {
    struct Case {
        const char* typed;
        int taken;
    };
    // Text that isn't a number, an empty field, zero and negatives all become 1, and one above the
    // upper limit is cut to 10,000,000.
    const Case cases[] = {{"500", 500}, {"abc", 1}, {"0", 1}, {"-7", 1}, {"10000001", 10000000}, {"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OwnedPage page(OwnedGame(1, 1e9));
        ASSERT_TRUE(page.Click("BtnBuild"));
        Ref<InputField> field = page.scene.kit.Get<InputField>(Count);
        // The steps of EnterCount are spelled out here because the checks have to fall between the
        // typing and the Enter key.
        field->SetTextWithoutNotify("");
        ASSERT_TRUE(page.scene.kit.Type(Count, c.typed));
        page.scene.kit.Frame();
        EXPECT_EQ(page.Map()->BuildingCount, 1) << "nothing is taken while the player types";
        EXPECT_EQ(field->GetText(), c.typed) << "nor written back into the field";
        page.scene.kit.PressKey(Key::Enter);
        page.scene.kit.Frame();
        EXPECT_EQ(page.Map()->BuildingCount, c.taken);
        // The field is rewritten with the accepted value, so "abc" turns into "1" and the player
        // sees the count that will be used.
        EXPECT_EQ(field->GetText(), std::to_string(c.taken));
    }
}

TEST(AreaMapBuildings, BuildingsAreBoughtAfterTheQuestionAndRaiseTheArea) {
    std::shared_ptr<GameState> state = OwnedGame(1, 1e9);
    Area& area = *state->Areas->AllAreas[0];
    OwnedPage page(state);
    ASSERT_TRUE(page.Click("BtnBuild"));
    ASSERT_TRUE(page.EnterCount("3"));
    // Count, population and price are all taken before the purchase, since the price depends on
    // how many houses already stand.
    const CDouble before = area.PopulationBuilding1;
    const CDouble population = area.Population();
    const std::string cost = page.Text(Buildings + "ApparmentLine/CostValue");
    const CDouble price = area.PopulationBuilding1Cost(CDouble(3));

    ASSERT_TRUE(page.Press(Buildings + "ApparmentLine/BtnBuild"));
    EXPECT_EQ(page.Text("Canvas/_BaseTools/BgDialog/TextHeader"), "Build Apartment House");
    // The cost in the question is the one the line shows for the entered count, whereas the 20
    // people are those of a single house.
    EXPECT_EQ(page.Question(),
              "Do you want to spend " + cost +
                  " to build one Apartment House?\nThis will increase the population of this "
                  "area by 20.");
    ASSERT_TRUE(page.Confirm());
    EXPECT_EQ(area.PopulationBuilding1, before + CDouble(3));
    // Three houses with 20 people each add 60.
    EXPECT_EQ(area.Population(), population + CDouble(60));
    // The plain price equals the charge only while the batch ends within the first hundred houses,
    // where the step is 1.
    EXPECT_EQ(page.State().Money, CDouble(1e9) - price);
    EXPECT_EQ(page.Toast(), "You increased the population of this area by 20!");
    EXPECT_EQ(page.Text(Buildings + "ApparmentLine/CountValue"), area.PopulationBuilding1.GuiText());
    EXPECT_EQ(page.TextOf("TextPopulation"), area.Population().GuiText()) << "the page shows the new figure";

    // The income lines and the fairy forest name what they raise.
    page.State().Money = 1e18;
    ASSERT_TRUE(page.Press(Buildings + "JobLine/BtnBuild"));
    EXPECT_NE(page.Question().find("This will increase the income of people in this area by $ 10."),
              std::string::npos)
        << page.Question();
    // Cancelling leaves the buildings dialog usable, so the next line's question can be opened
    // without buying anything.
    ASSERT_TRUE(page.Press("Canvas/_BaseTools/BgDialog/Buttons/BtnCancel"));
    ASSERT_TRUE(page.Press(Buildings + "FairyLine/BtnBuild"));
    EXPECT_NE(
        page.Question().find("the population of this area by 5,000 and the income of people in this area "
                             "by $ 250."),
        std::string::npos)
        << page.Question();
}

TEST(AreaMapBuildings, WithoutTheMoneyNothingIsBuilt) {
    std::shared_ptr<GameState> state = OwnedGame(1, 0);
    OwnedPage page(state);
    const CDouble before = page.State().Areas->AllAreas[0]->PopulationBuilding3;
    ASSERT_TRUE(page.Click("BtnBuild"));
    // The money dialogs are left on here, so the missing question shows that the balance is
    // checked before the player is asked.
    ASSERT_TRUE(page.Press(Buildings + "SkyscraperLine/BtnBuild"));
    EXPECT_EQ(page.Toast(), "You don't have enough money!");
    EXPECT_FALSE(page.scene.Active("Canvas/_BaseTools/BgDialog")) << "no question is asked";
    EXPECT_EQ(page.State().Areas->AllAreas[0]->PopulationBuilding3, before);
    EXPECT_TRUE(page.scene.Active("Canvas/DialogBuildings"));
}

TEST(AreaMapBuildings, AllAreasBuildsEverywhereWhileTheLineShowsTheAreaItsDialogIsFor) {
    std::shared_ptr<GameState> state = OwnedGame(3, 1e12);
    state->GameSettings->ShowMoneyDialogs = false;
    // Counts of 0, 10 and 20 give the areas different prices, so the sum can't be mistaken for
    // three times the first area's price.
    for (size_t i = 0; i < 3; ++i)
        state->Areas->AllAreas[i]->IncomeBuilding2 = 10.0 * static_cast<double>(i);
    OwnedPage page(state);
    ASSERT_TRUE(page.Click("BtnBuild"));
    const std::string oneArea = page.Text(Buildings + "TechnoLine/CostValue");
    ASSERT_TRUE(page.scene.kit.Click(Buildings + "ToggleAll"));
    page.scene.kit.Frame();
    EXPECT_TRUE(AreaMap::BuildForAllAreas);

    // One more building is priced in each of the three areas at that area's own count, then added
    // up.
    CDouble total = 0;
    for (size_t i = 0; i < 3; ++i)
        total += page.State().Areas->AllAreas[i]->IncomeBuilding2Cost(CDouble(1));
    EXPECT_NE(page.Text(Buildings + "TechnoLine/CostValue"), oneArea);
    EXPECT_EQ(page.Text(Buildings + "TechnoLine/CostValue"), total.DollarText());
    EXPECT_EQ(page.Text(Buildings + "TechnoLine/CountValue"), "0") << "the first area's own count";
    // The income shown is the base of 50 for one building, scaled by the global income multiplier
    // and the upgrade multiplier.
    EXPECT_EQ(page.Text(Buildings + "TechnoLine/IncomeValue"),
              (CDouble(50) * App::IncomeMulti * page.State().Upgrades->BuildingMulti).DollarText());

    ASSERT_TRUE(page.Press(Buildings + "TechnoLine/BtnBuild"));
    // Every area gains exactly one building, giving 1, 11 and 21.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(page.State().Areas->AllAreas[i]->IncomeBuilding2,
                  CDouble(10.0 * static_cast<double>(i) + 1))
            << i;
    EXPECT_EQ(page.State().Money, CDouble(1e12) - total);
    // The flag is static and outlives the page, so it is cleared to let later tests in the same
    // process start in single-area mode.
    AreaMap::BuildForAllAreas = false;
}
