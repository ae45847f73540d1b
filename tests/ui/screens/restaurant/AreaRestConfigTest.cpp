// The restaurant hub's configuration tab and its upgrade dialog over the real main scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Settings.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"

using namespace restaurant_scene;

namespace {

// One input field serves both lines of the dialog: the number typed here is the target for the
// interior level and for the staff places alike.
const std::string Count = UpgradeDialog + "/Panel/InputField";
const std::string InteriorCost = UpgradeDialog + "/Panel/InteriorLine/CostValue";
const std::string StaffCost = UpgradeDialog + "/Panel/StaffLine/CostValue";

// The selection is read from the button's picture, not from the model, so it tests what the player
// sees. A path without a button gives false instead of dereferencing a null reference.
bool Selected(const RestaurantScene& s, const std::string& path) {
    Ref<Button> button = s.kit.Get<Button>(path);
    return button && button->GetImage()->SpriteName() == "Images/Ui/main_tab_selected";
}

::testing::AssertionResult OpenUpgrade(RestaurantScene& s, size_t area = 0) {
    // A failure to open the hub is returned as it is, so the calling assertion reports that cause
    // rather than a click that could not work.
    if (::testing::AssertionResult opened = s.OpenHub(area, "BtnConfig"); !opened) return opened;
    // The tab's node is spelled InteritorLine and the dialog's InteriorLine. Lookups go by these
    // exact names, so each path must keep its own spelling.
    return s.Click(ConfigArea + "/InteritorLine/BtnUpgrade");
}

}  // namespace

TEST(AreaRestConfig, UniformsAndTypesChangeForFreeAndTheChoiceShowsItsLookAndCost) {
    RestaurantScene s;
    ASSERT_TRUE(s.OpenHub(0, "BtnConfig"));
    Restaurant& r = s.RestaurantAt(0);
    // A copy of the amount, since the state's own value is compared with it after the two clicks.
    const CDouble money = s.State().Money;
    EXPECT_TRUE(Selected(s, ConfigArea + "/BtnCasual"));
    EXPECT_TRUE(Selected(s, ConfigArea + "/BtnNormal"));
    EXPECT_EQ(s.TooltipAt(ConfigArea + "/BtnCasual"),
              "Casual | A casual outfit will decrease the sell speed by 10%, but it has no additional cost.");
    EXPECT_EQ(s.TooltipAt(ConfigArea + "/BtnBasic"),
              "Basic | A basic uniform for every employee. It has no boost, and no penalty for sales speed "
              "or sales "
              "price.\nCosts $ 10 every minute for each employee.");
    EXPECT_EQ(s.TooltipAt(ConfigArea + "/BtnCafe"),
              "Café | All desserts and drinks receive a bonus to popularity of sweet * 5% (maxed at "
              "50%).\nAll other "
              "dishes receive a penalty of 25%.");

    // Uniform and type are separate choices: picking Suit releases Casual and picking Spicy
    // releases Normal, without one group touching the other.
    ASSERT_TRUE(s.Click(ConfigArea + "/BtnSuit"));
    ASSERT_TRUE(s.Click(ConfigArea + "/BtnSpicy"));
    EXPECT_EQ(r.Uniform, Uniform::Suit);
    EXPECT_EQ(r.Type, RestaurantType::Spicy);
    EXPECT_TRUE(Selected(s, ConfigArea + "/BtnSuit"));
    EXPECT_FALSE(Selected(s, ConfigArea + "/BtnCasual"));
    EXPECT_TRUE(Selected(s, ConfigArea + "/BtnSpicy"));
    EXPECT_FALSE(Selected(s, ConfigArea + "/BtnNormal"));
    EXPECT_EQ(s.State().Money, money) << "the uniform is paid with the maintenance";
    // The suit has a price multiplier of its own on top of the configured one, while the speed
    // line below uses the configured multiplier alone. Both are read from the restaurant after the
    // clicks.
    EXPECT_EQ(s.TextAt(ConfigArea + "/PriceLine/SellPrice"),
              (CDouble(100) * r.ConfigPriceMulti * r.SuitPriceMulti).GuiText() + " %");
    EXPECT_EQ(s.TextAt(ConfigArea + "/SpeedLine/SellSpeed"),
              (CDouble(100) * r.ConfigSpeedMulti).GuiText() + " %");
}

TEST(AreaRestConfig, TheLinesShowTheInteriorThePlacesThePriceRangeOfCosplayAndTheStars) {
    RestaurantScene s;
    Restaurant& r = s.RestaurantAt(0);
    // Set before the tab opens, so the first showing already has to give the price as a range
    // instead of one figure.
    r.Uniform = Uniform::Cosplay;
    ASSERT_TRUE(s.OpenHub(0, "BtnConfig"));
    EXPECT_EQ(s.TextAt(ConfigArea + "/InteritorLine/TextLevel"), "Level 0");
    EXPECT_EQ(s.TextAt(ConfigArea + "/SpaceLine/TextLevel"), "5 Staff members");
    EXPECT_EQ(s.TextAt(ConfigArea + "/PriceLine/SellPrice"), "100 - 200 %");

    // These changes go straight into the restaurant without a click, so the tab has to be shown
    // again and given a frame before its texts are read.
    r.InteriorLevel = 10;
    r.Uniform = Uniform::Basic;
    AreaRestConfig::Show();
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(ConfigArea + "/InteritorLine/TextLevel"), "Level 10");
    // Ten levels at 2% each make the 20 in the expected text.
    EXPECT_EQ(s.TooltipAt(ConfigArea + "/InteritorLine/TextLevel"),
              "Interior Level | Each level increases the price and speed multi by 2%.\nYour upgrade level "
              "increases "
              "this by 20.\nMaxed at level 50.");
    // With the basic uniform the price is a single figure again, and no suit multiplier enters it.
    EXPECT_EQ(s.TextAt(ConfigArea + "/PriceLine/SellPrice"),
              (CDouble(100) * r.ConfigPriceMulti).GuiText() + " %");
    EXPECT_FLOAT_EQ(s.kit.Get<Slider>(ConfigArea + "/StarsLine/SliderStars")->Value(),
                    static_cast<float>(r.StarRating.ToInt(false)));
}

TEST(AreaRestConfig, ARestaurantAtTheLastInteriorLevelWithTenPlacesHasNoUpgradeButton) {
    struct Case {
        double interior;
        double places;
        bool button;
    };
    // The button goes away when both limits are reached, 50 levels and 10 places. One step below
    // either limit, 49 or 9, is enough to keep it.
    for (const Case c : {Case{50, 10, false}, Case{49, 10, true}, Case{50, 9, true}}) {
        SCOPED_TRACE(std::to_string(c.interior) + " / " + std::to_string(c.places));
        RestaurantScene s;
        s.RestaurantAt(0).InteriorLevel = c.interior;
        s.RestaurantAt(0).PersonalSpace = c.places;
        ASSERT_TRUE(s.OpenHub(0, "BtnConfig"));
        EXPECT_EQ(s.Active(ConfigArea + "/InteritorLine/BtnUpgrade"), c.button);
    }
}

// The level is taken when the edit ends, never on a keystroke, and the field then shows the level taken.
TEST(AreaRestConfig, TheTargetLevelIsTypedAsAWholeNumberFromZeroToFifty) {
    struct Case {
        const char* typed;
        int32_t stored;
        const char* shown;
    };
    // Numbers are held between 0 and 50, so 60 and 99999999 become 50 and -3 becomes 0. Text that
    // is no number also counts as 0.
    const Case cases[] = {{"2", 2, "2"},  {"60", 50, "50"}, {"letters", 0, "0"},   {"zz", 0, "0"},
                          {"-3", 0, "0"}, {"0", 0, "0"},    {"99999999", 50, "50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RestaurantScene s;
        ASSERT_TRUE(OpenUpgrade(s));
        Ref<InputField> field = s.kit.Get<InputField>(Count);
        // Typing adds to what the field holds, so it is emptied first to make the typed text the
        // whole entry.
        field->SetText("");
        ASSERT_TRUE(s.kit.Type(Count, c.typed));
        s.kit.Frame();
        // The dialog starts with a count of 1, and no case ends on 1, so a value taken during
        // typing could not pass unnoticed here.
        EXPECT_EQ(s.Find(ConfigArea)->Get<AreaRestConfig>()->UpgradeCount, 1) << "nothing taken while typing";
        s.kit.PressKey(Key::Enter);
        s.kit.Frame();
        EXPECT_EQ(s.Find(ConfigArea)->Get<AreaRestConfig>()->UpgradeCount, c.stored);
        EXPECT_EQ(field->GetText(), c.shown);
    }
}

TEST(AreaRestConfig, InteriorLevelsCostTheSquaresOfTheirOddStepsAndTooLittleMoneyIsRefused) {
    RestaurantScene s;
    ASSERT_TRUE(OpenUpgrade(s));
    Restaurant& r = s.RestaurantAt(0);
    // The dialog opens with a target of 1, and the first level costs 1 squared times 10,000.
    EXPECT_EQ(s.TextAt(InteriorCost), "10,000");
    ASSERT_TRUE(s.Enter(Count, "2"));
    // The second level costs 3 squared times 10,000, which is 90,000. Together with the first
    // level's 10,000 that makes 100,000.
    EXPECT_EQ(s.TextAt(InteriorCost), "100,000");
    EXPECT_EQ(
        s.TooltipAt(UpgradeDialog + "/Panel/InteriorLine/BtnUpgrade"),
        "Upgrade interior | Upgrades the current level of your interior to 2 if you have enough money.\nIf "
        "Current Area is selected, only for the current area, if All Areas is selected for all areas.");

    // One dollar short: the click must leave both the level and the money as they were.
    s.State().Money = 99999;
    ASSERT_TRUE(s.Click(UpgradeDialog + "/Panel/InteriorLine/BtnUpgrade"));
    EXPECT_EQ(s.Toast(), "You need to have at least $ 100,000 to upgrade the interior!");
    EXPECT_EQ(r.InteriorLevel, CDouble(0));
    EXPECT_EQ(s.State().Money, CDouble(99999));

    // The exact price is enough and leaves nothing over, so the comparison with the cost must
    // include equality.
    s.State().Money = 100000;
    ASSERT_TRUE(s.Click(UpgradeDialog + "/Panel/InteriorLine/BtnUpgrade"));
    EXPECT_EQ(r.InteriorLevel, CDouble(2));
    EXPECT_EQ(s.State().Money, CDouble(0));
    EXPECT_EQ(s.TextAt(UpgradeDialog + "/Panel/InteriorLine/CountValue"), "2");
    EXPECT_EQ(s.TextAt(UpgradeDialog + "/Panel/TextMoney"), "$ 0");
    EXPECT_EQ(s.TextAt(InteriorCost), "0") << "a target not above the level costs nothing";
    EXPECT_EQ(s.TextAt(ConfigArea + "/InteritorLine/TextLevel"), "Level 2") << "the tab was rebuilt";
}

TEST(AreaRestConfig, AllAreasSumTheInteriorCostOverEveryOwnedRestaurantAndUpgradeThemAll) {
    RestaurantScene s(GameWithRestaurants(2));
    // The restaurants start at different levels to show that each one is charged for its own
    // missing steps.
    s.RestaurantAt(1).InteriorLevel = 1;
    ASSERT_TRUE(OpenUpgrade(s));
    ASSERT_TRUE(s.Enter(Count, "2"));
    ASSERT_TRUE(s.Click(UpgradeDialog + "/Panel/BtnAll"));
    EXPECT_TRUE(Selected(s, UpgradeDialog + "/Panel/BtnAll"));
    EXPECT_FALSE(Selected(s, UpgradeDialog + "/Panel/BtnCurrent"));
    // The first restaurant goes from 0 to 2 for 100,000 and the second from 1 to 2 for 90,000, so
    // 190,000 pays for both exactly.
    EXPECT_EQ(s.TextAt(InteriorCost), CDouble(100000 + 90000).GuiText());
    s.State().Money = 190000;
    ASSERT_TRUE(s.Click(UpgradeDialog + "/Panel/InteriorLine/BtnUpgrade"));
    EXPECT_EQ(s.RestaurantAt(0).InteriorLevel, CDouble(2));
    EXPECT_EQ(s.RestaurantAt(1).InteriorLevel, CDouble(2));
    EXPECT_EQ(s.State().Money, CDouble(0));
}

TEST(AreaRestConfig, StaffPlacesStopAtTenAndTheirCostGrowsFromTheStartingPlaces) {
    RestaurantScene s;
    ASSERT_TRUE(OpenUpgrade(s));
    Restaurant& r = s.RestaurantAt(0);
    ASSERT_TRUE(s.Enter(Count, "6"));
    // The sixth place, one above the starting five, costs 21 squared times 10,000, or 4,410,000.
    EXPECT_EQ(s.TextAt(StaffCost), CDouble(441 * 10000).GuiText());

    // The shared field accepts numbers above 10 for the interior, so the staff line has to apply
    // its own limit: 15 is treated as 10 in the tooltip and in the upgrade.
    ASSERT_TRUE(s.Enter(Count, "15"));
    EXPECT_EQ(s.TooltipAt(UpgradeDialog + "/Panel/StaffLine/BtnUpgrade"),
              "Upgrade Staff | Upgrades the current level of your space to 10 if you have enough money.\nIf "
              "Current "
              "Area is selected, only for the current area, if All Areas is selected for all areas.");
    // The cost is copied while the restaurant still has 5 places, so the refused and the accepted
    // attempt are measured against the same amount.
    const CDouble cost = r.SpaceUpgradeCost(10);
    s.State().Money = cost - CDouble(1);
    ASSERT_TRUE(s.Click(UpgradeDialog + "/Panel/StaffLine/BtnUpgrade"));
    EXPECT_EQ(s.Toast(),
              "You need to have at least " + cost.DollarText() + " to upgrade the personal space!");
    EXPECT_EQ(r.PersonalSpace, CDouble(5));
    s.State().Money = cost;
    ASSERT_TRUE(s.Click(UpgradeDialog + "/Panel/StaffLine/BtnUpgrade"));
    EXPECT_EQ(r.PersonalSpace, CDouble(10));
    EXPECT_EQ(s.TextAt(ConfigArea + "/SpaceLine/TextLevel"), "10 Staff members");
}

TEST(AreaRestConfig, NewPlacesAreFilledFromThePoolOnlyWithAutomaticHiringOn) {
    for (bool autoHire : {true, false}) {
        SCOPED_TRACE(autoHire ? "automatic hiring" : "no automatic hiring");
        RestaurantScene s;
        s.State().GameSettings->AutoHireStaff = autoHire;
        ASSERT_TRUE(OpenUpgrade(s));
        // The roster is a live reference, so the head count is copied before the upgrade to have
        // something to compare with.
        const Staff& roster = *s.RestaurantAt(0).Staff;
        const int32_t before = roster.StaffCount();
        ASSERT_TRUE(s.Enter(Count, "7"));
        // No money is set in this test, so the game the scene starts with must be able to pay for
        // two more places.
        ASSERT_TRUE(s.Click(UpgradeDialog + "/Panel/StaffLine/BtnUpgrade"));
        // The places must grow from 5 to 7 in both cases. This shows that an unchanged head count
        // comes from the hiring setting and not from a refused upgrade.
        EXPECT_EQ(s.RestaurantAt(0).PersonalSpace, CDouble(7));
        EXPECT_EQ(roster.StaffCount(), autoHire ? before + 2 : before);
    }
}
