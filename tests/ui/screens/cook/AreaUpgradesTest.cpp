// The upgrade shop's frame over the real main scene: its tabs and currency box, the tab the weekly quest
// asks for, and buying an upgrade with cooking medals after the question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Actions.h"
#include "core/Statistics.h"
#include "tests/ui/screens/cook/ShopScene.h"
#include "ui/framework/Tabs.h"

using namespace shop_scene;

namespace {

// Compared character for character with the toast, both when the upgrade button refuses and when
// Yes does, so it has to match the text the game shows exactly.
const char* const NotEnough = "Do don't have enough cooking medals!";

// The line `name` of the step dialog of the value line `value` on the Permanent tab.
NodeRef StepLine(ShopScene& s, const std::string& value, const std::string& name) {
    // BtnUpgradeSmall opens the step dialog, so the step's line can only be looked up after that
    // press has worked. A failed press is not reported here: its message is dropped and the caller
    // gets an empty node.
    if (!s.Press(s.Line(ShopRows, value), "BtnUpgradeSmall")) return {};
    return s.Line(DialogRows, name);
}

}  // namespace

// Walks one scene through the tabs in table order, comparing the static tab type, the selected
// button, the list and the wallet after each click.
TEST(AreaUpgrades, EachTabShowsItsListAndTheCurrencyItIsPaidIn) {
    struct Case {
        const char* button;
        AreaUpgrades::UpgradeTab tab;
        const char* firstLine;  // the first line with a name
        const char* sprite;
        const char* currency;
        const char* value;
        const char* tooltipHeader;
    };
    // BtnSpecial has to stay last: the tooltip check and the return to the shop after the loop
    // both count on it being the tab left open.
    const Case cases[] = {
        {"BtnPermanent", AreaUpgrades::UpgradeTab::Permanent, "Your current training speed:",
         "Images/Ui/cooking_medal", "Your Cooking Medals", "1,234", "Cooking Medals"},
        {"BtnTemporary", AreaUpgrades::UpgradeTab::Temporary, "Money", "Images/Ui/cooking_medal",
         "Your Cooking Medals", "1,234", "Cooking Medals"},
        {"BtnConsumable", AreaUpgrades::UpgradeTab::Consumable, "Your items", "Images/Ui/fairy_dust",
         "Your Fairy Dust", "56,789", "Fairy Dust"},
        {"BtnSpecial", AreaUpgrades::UpgradeTab::Special, "Buy Instant Battle", "Images/Ui/fairy_dust",
         "Your Fairy Dust", "56,789", "Fairy Dust"},
    };
    // The medals and the fairy dust differ, so a wallet showing the wrong currency fails on its
    // value too. Both are above 999, which also covers the thousands separator: 1234 reads
    // "1,234".
    ShopScene s(ShopGame(1234, 56789));
    ASSERT_TRUE(s.Open());
    // Has to come before the loop, whose first click selects BtnPermanent anyway.
    EXPECT_EQ(s.SelectedTab(), "BtnPermanent") << "the shop opens on the Permanent tab at first";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(s.Click(ShopArea + "/TabRow/" + c.button));
        EXPECT_EQ(AreaUpgrades::Type, c.tab);
        EXPECT_EQ(s.SelectedTab(), c.button);
        std::vector<std::string> names = s.Names(ShopRows);
        // Lines without a name are dropped before the front is read, because a tab may start with
        // one: "Your items" is the second row of the Consumable tab, yet the first with a name.
        std::erase(names, "");
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), c.firstLine);
        EXPECT_EQ(s.kit.Get<Image>(ShopArea + "/Wallet/ImageCurrency")->SpriteName(), c.sprite);
        EXPECT_EQ(s.TextAt(ShopArea + "/Wallet/Currency"), c.currency);
        EXPECT_EQ(s.TextAt(ShopArea + "/Wallet/CurrencyValue"), c.value);
        EXPECT_EQ(s.Find(ShopArea + "/Wallet/Currency")->Get<MouseOver>()->ToolTipHeader, c.tooltipHeader);
    }
    EXPECT_EQ(ShopScene::TooltipOf(s.Find(ShopArea + "/TabRow/BtnSpecial")),
              "Special | Here you can see mostly special items. Mostly permanent and one time offers.");

    // The tab shown is kept when the player leaves the shop and comes back.
    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnMap"));
    // No button is named here, so the tab that appears is the one the shop itself remembered.
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.SelectedTab(), "BtnSpecial");
}

// The fairy-dust tooltip names the button that gives fairy dust, by its label, and the tab it is on.
TEST(AreaUpgrades, TheFairyDustTooltipNamesTheMagicBagThatGivesIt) {
    ShopScene s(ShopGame(1234, 56789));
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Click(ShopArea + "/TabRow/BtnConsumable"));
    const std::string tooltip = s.Find(ShopArea + "/Wallet/Currency")->Get<MouseOver>()->ToolTipText;
    // Both labels are read from the scene instead of being written out, so renaming the button or
    // the tab without changing the tooltip makes the test fail.
    const std::string bag = s.TextAt("Canvas/MagicArea/ListArea/BtnReceiveBag/Text");
    const std::string tab = s.TextAt("Canvas/AreaTabs/BtnMagic/Text");
    // Searching for an empty string succeeds at position 0, so an empty label would let the check
    // below pass without proving anything.
    ASSERT_FALSE(bag.empty());
    EXPECT_NE(tooltip.find(bag), std::string::npos) << tooltip;
    EXPECT_NE(tooltip.find(tab + " tab"), std::string::npos) << tooltip;
}

TEST(AreaUpgrades, TheTabSetBeforeTheShopIsShownIsTheTabItOpensOn) {
    // The weekly quest's reward opens the shop on its Consumable tab, whatever tab the player left it on.
    for (AreaUpgrades::UpgradeTab before :
         {AreaUpgrades::UpgradeTab::Permanent, AreaUpgrades::UpgradeTab::Special}) {
        ShopScene s;
        // Set once the scene exists and before the first Open, so the shop has really been shown
        // on `before` when the test leaves it.
        AreaUpgrades::Type = before;
        ASSERT_TRUE(s.Open());
        ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnTrain"));
        // The order matters: the type is changed while another tab is in front, then the shop is
        // shown, then a frame runs. ShowTab is called directly, without any click on the shop's
        // own tab row, so only the type can choose the tab.
        AreaUpgrades::Type = AreaUpgrades::UpgradeTab::Consumable;
        s.Main()->ShowTab(Tabs::Upgrades);
        s.kit.Frame();
        EXPECT_TRUE(s.Active(ShopArea));
        EXPECT_EQ(s.SelectedTab(), "BtnConsumable");
        // Row 0 precedes the first named line. With fewer than two rows, at() throws instead of
        // reading past the end.
        EXPECT_EQ(s.Names(ShopRows).at(1), "Your items");
        EXPECT_EQ(s.TextAt(ShopArea + "/Wallet/Currency"), "Your Fairy Dust");
    }
}

// Follows a purchase from the button through the question to the redrawn shop, both for steps
// inside a dialog and for lines bought straight from the tab.
TEST(AreaUpgrades, AConfirmedUpgradeIsPaidAppliedAndTheShopRedrawn) {
    struct Case {
        const char* value;  // the value line whose step dialog holds the step; "" for a line of the tab
        const char* line;
        double medals;
        const char* question;
        std::function<double(const GameState&)> after;
        double expected;
        double medalsLeft;
    };
    // The amounts fall on both sides of the low-medals warning: 300 - 299 leaves 1 and 50 - 50
    // leaves 0, which warn, while 20 - 16 leaves 4, which does not.
    const Case cases[] = {
        {"Your current training speed:", "Upgrade training speed by 5%", 10,
         "Do you want to upgrade training speed by 5 % for 2 cooking medals?",
         [](const GameState& g) { return g.Upgrades->TrainingSpeed.Double(); }, 105, 8},
        {"Max secrets pupil:", "Increase maximum secrets by 500", 300,
         "Do you want to upgrade max secrets for pupil by 500 for 299 cooking medals?\n\nWarning, after this "
         "purchase you would only have 1 left!\nYou might want to save a few for challenger battles.",
         [](const GameState& g) { return g.Upgrades->MaxSecretsPupil.Double(); }, 600, 1},
        {"Advertisment boost duration:", "Upgrade ad boost duration by 10 minutes", 50,
         "Do you want to upgrade ad boost duration by 10:00 min for 10 cooking medals?",
         [](const GameState& g) { return g.Upgrades->AdBoostDuration.Double(); }, 11400, 40},
        {"", "Max dishes in menu:", 20,
         "Do you want to upgrade max dishes in menu by 1 for 16 cooking medals?",
         [](const GameState& g) { return g.Upgrades->MaxRecipesInMenu.Double(); }, 5, 4},
        {"", "Max Price Multiplier:", 50,
         "Do you want to upgrade max price multiplier by 1 for 50 cooking medals?\n\nWarning, after this "
         "purchase "
         "you would only have 0 left!\nYou might want to save a few for challenger battles.",
         [](const GameState& g) { return g.Upgrades->PriceMultiplierMax.Double(); }, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets its own game, so upgrades and spent medals do not add up from one case to
        // the next.
        ShopScene s(ShopGame(c.medals));
        // NextAction is static and outlives the scene. An Init left by an earlier case would
        // satisfy the check after Yes even if this purchase had requested nothing.
        UiMain::NextAction = Actions::None;
        ASSERT_TRUE(s.Open("BtnPermanent"));
        // Tests the first character of `value`: for "" it is the terminator, so the line is taken
        // from the tab itself and no step dialog is opened.
        NodeRef line = *c.value ? StepLine(s, c.value, c.line) : s.Line(ShopRows, c.line);
        ASSERT_TRUE(s.Press(line, "BtnUpgrade"));
        EXPECT_EQ(s.QuestionHeader(), "Upgrade");
        EXPECT_EQ(s.QuestionText(), c.question);
        EXPECT_EQ(s.TextAt(Yes + "/Text"), "Yes");
        EXPECT_EQ(s.TextAt(No + "/Text"), "Cancel");

        // The main screen re-initialises one frame after the purchase: the action is seen on the way.
        ASSERT_TRUE(s.kit.Click(Yes));
        EXPECT_EQ(UiMain::NextAction, Actions::Init);
        s.kit.Frame();
        EXPECT_EQ(c.after(s.State()), c.expected);
        EXPECT_EQ(s.Store().CookingMedals.Double(), c.medalsLeft);
        // The statistic must grow by exactly the price: 10 medals with 8 left means 2 spent. This
        // relies on the game starting with none spent.
        EXPECT_EQ(s.State().Statistic->MedalsSpent.Double(), c.medals - c.medalsLeft);
        EXPECT_EQ(s.TextAt(ShopArea + "/Wallet/CurrencyValue"), CDouble(c.medalsLeft).GuiText());
        EXPECT_FALSE(s.Active(BuyDialog)) << "the purchase closes the purchase list";
        EXPECT_FALSE(s.Active(Question));
        EXPECT_EQ(s.Toast(), "");
    }
}

// Covers the singular "medal" at a price of 1 and the plural at 2. Neither question warns, as 8
// and then 6 medals would be left.
TEST(AreaUpgrades, ACostOfOneMedalAsksForOneMedalAndTheMoneyPacksKeepTheListOpen) {
    ShopScene s(ShopGame(9));
    ASSERT_TRUE(s.Open("BtnTemporary"));
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "$ 10,000"), "BtnUpgrade"));
    EXPECT_EQ(s.QuestionText(), "Do you want to receive $ 10,000 for 1 cooking medal?");
    ASSERT_TRUE(s.Click(Yes));
    // 100 is the money the game starts with, so the pack is added to it and does not replace it.
    EXPECT_EQ(s.State().Money.Double(), 100 + 10000);
    EXPECT_EQ(s.Store().CookingMedals.Double(), 8);
    // Pressed without opening the shop or its tab again, which works only if the list survived the
    // first purchase.
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "$ 30,000"), "BtnUpgrade"));
    EXPECT_EQ(s.QuestionText(), "Do you want to receive $ 30,000 for 2 cooking medals?");
}

TEST(AreaUpgrades, OneMedalTooFewRefusesWithAToastAndNoQuestionWhileExactlyEnoughWarnsOfNoneLeft) {
    struct Case {
        double medals;
        const char* question;  // "" when the toast refuses
    };
    // The price is 12, so 11 is refused and 12 is just enough. 15 would leave 3 and still warns;
    // 16 would leave 4 and is the first amount here asked about without a warning.
    const Case cases[] = {
        {11, ""},
        {12,
         "Do you want to upgrade income boost by 25 % for 12 cooking medals?\n\nWarning, after this purchase "
         "you "
         "would only have 0 left!\nYou might want to save a few for challenger battles."},
        {15,
         "Do you want to upgrade income boost by 25 % for 12 cooking medals?\n\nWarning, after this purchase "
         "you "
         "would only have 3 left!\nYou might want to save a few for challenger battles."},
        {16, "Do you want to upgrade income boost by 25 % for 12 cooking medals?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medals);
        ShopScene s(ShopGame(c.medals));
        ASSERT_TRUE(s.Open());
        ASSERT_TRUE(s.Press(StepLine(s, "Your current income:", "Increase income by 25%"), "BtnUpgrade"));
        EXPECT_EQ(s.QuestionText(), c.question);
        // Question and toast exclude each other: a refusal shows no question, and a question comes
        // without a toast.
        EXPECT_EQ(s.Toast(), *c.question ? "" : NotEnough);
        EXPECT_TRUE(s.Active(BuyDialog)) << "the question and the refusal leave the purchase list open";
        EXPECT_EQ(s.Store().Income.Double(), 100);
        // Asking costs nothing: medals and income stay as they were until Yes is pressed.
        EXPECT_EQ(s.Store().CookingMedals.Double(), c.medals);
    }
}

// The price is checked twice, at the button and again at Yes. 40 medals pass the first check for a
// price of 30, and the 25 left by then fail the second.
TEST(AreaUpgrades, MedalsSpentWhileTheQuestionIsOpenRefuseTheUpgradeAtYesAndChangeNothing) {
    ShopScene s(ShopGame(40));
    // Starts from None, so the check after Yes shows that the refusal itself requested no rebuild.
    UiMain::NextAction = Actions::None;
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(
        s.Press(StepLine(s, "Your current research speed:", "Upgrade research speed by 100%"), "BtnUpgrade"));
    ASSERT_EQ(s.QuestionText(), "Do you want to upgrade research speed by 100 % for 30 cooking medals?");
    // Spent elsewhere (a challenger's bet, a fairy's new skill) before the player answers.
    s.Store().CookingMedals = 25;
    // Taken after the medals have dropped but before Yes, so the later comparison covers only what
    // the refusal does to the list.
    const std::vector<std::string> before = s.Names(DialogRows);

    ASSERT_TRUE(s.kit.Click(Yes));
    EXPECT_EQ(UiMain::NextAction, Actions::None) << "no rebuild as after a purchase";
    s.kit.Frame();
    EXPECT_EQ(s.Toast(), NotEnough);
    EXPECT_EQ(s.Store().ResearchSpeed.Double(), 100);
    EXPECT_EQ(s.Store().CookingMedals.Double(), 25);
    EXPECT_EQ(s.State().Statistic->MedalsSpent.Double(), 0);
    EXPECT_TRUE(s.Active(BuyDialog)) << "the steps stay open to choose a cheaper one";
    EXPECT_EQ(s.Names(DialogRows), before);
    // The wallet text is written when the shop is drawn and does not follow the store, so it still
    // shows 40 while the store holds 25.
    EXPECT_EQ(s.TextAt(ShopArea + "/Wallet/CurrencyValue"), "40") << "the shop is not redrawn";
}

TEST(AreaUpgrades, CancelClosesTheQuestionAndBuysNothing) {
    ShopScene s(ShopGame(100));
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "Max ingredients:"), "BtnUpgrade"));
    ASSERT_TRUE(s.Click(No));
    EXPECT_FALSE(s.Active(Question));
    // 4 is the value the game starts with, so nothing was applied.
    EXPECT_EQ(s.Store().MaxIngredients.Double(), 4);
    EXPECT_EQ(s.Store().CookingMedals.Double(), 100);
}

TEST(AreaUpgrades, FractionalMedalsAreRoundedToWholeOnesAsSoonAsAnUpgradeLineIsBuilt) {
    struct Case {
        double medals;
        double shown;
    };
    // 2.5 separates the rounding rules: a half goes to the even neighbour, giving 2, where
    // rounding halves up would give 3.
    for (const Case& c : {Case{7.6, 8}, Case{7.4, 7}, Case{2.5, 2}}) {
        SCOPED_TRACE(c.medals);
        ShopScene s(ShopGame(c.medals));
        ASSERT_TRUE(s.Open("BtnPermanent"));
        // The stored amount itself is changed, not just its display, and opening the tab is
        // enough: nothing has been bought.
        EXPECT_EQ(s.Store().CookingMedals.Double(), c.shown);
        EXPECT_EQ(s.TextAt(ShopArea + "/Wallet/CurrencyValue"), CDouble(c.shown).GuiText());
    }
}

TEST(AreaUpgrades, EveryPurchaseListNamesItsOwnShopAndBackClosesIt) {
    // The second amount is the fairy dust. Having none does not stop the purchase list from
    // opening.
    ShopScene s(ShopGame(100, 0));
    ASSERT_TRUE(s.Open("BtnConsumable"));
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "0 x Lucky Draws"), "BtnBuy"));
    EXPECT_EQ(s.TextAt(BuyDialog + "/Panel/Header/Text"), "Lucky Draws");
    ASSERT_TRUE(s.Click(BuyDialog + "/Panel/BtnBack"));
    EXPECT_FALSE(s.Active(BuyDialog));

    // A step dialog opened next names its value, not the shop seen before it.
    ASSERT_TRUE(s.Click(ShopArea + "/TabRow/BtnPermanent"));
    struct Case {
        const char* value;
        const char* header;
    };
    // All these steps share one dialog with the shop list above, so its header must be set anew at
    // each opening. The header has its own wording and cannot be derived from the line's name.
    for (const Case& c : {Case{"Your current training speed:", "Training Speed"},
                          Case{"Your current staff stats:", "Staff Stats"},
                          Case{"Max secrets pupil:", "Max Secrets for pupil"},
                          Case{"Advertisment boost duration:", "Add boost duration"}}) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(s.Press(s.Line(ShopRows, c.value), "BtnUpgradeSmall"));
        EXPECT_EQ(s.TextAt(BuyDialog + "/Panel/Header/Text"), c.header);
        // The dialog is closed before the next round, which presses a line of the shop behind it.
        ASSERT_TRUE(s.Click(BuyDialog + "/Panel/BtnBack"));
    }
}

// An open purchase list counts as a dialog for the main screen, and a notice raised meanwhile is
// queued, not lost.
TEST(AreaUpgrades, ThePurchaseListHoldsBackTheQueuedNotices) {
    ShopScene s;
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "Your current income:"), "BtnUpgradeSmall"));
    EXPECT_TRUE(s.Main()->IsDialogOpen());
    UiMain::ShowInfoDialog("Offline progress", "You were away.");
    // Gives the queue time to act, so the missing notice means it is held back and not merely
    // late. The same wait after closing is enough for it to appear.
    s.kit.RunFor(0.2);
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/InfoView")) << "the notice waits for the purchase list";
    ASSERT_TRUE(s.Click(BuyDialog + "/Panel/BtnBack"));
    s.kit.RunFor(0.2);
    EXPECT_TRUE(s.Active("Canvas/_BaseTools/InfoView"));
}
