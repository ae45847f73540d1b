// The upgrade shop's money packs and the Consumable tab over the real main scene: the packs sized by the
// income, the inventory with its Use buttons, and what each use does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "tests/ui/screens/cook/ShopScene.h"

using namespace shop_scene;

namespace {

// An inventory line as shown: its name, whether Use and Buy are shown, and its picture.
struct Item {
    std::string name;
    bool use;
    bool buy;
    std::string image;  // "" for a text line
};

// Collects the rows in display order and leaves out those without a name, so spacers need not be
// listed in the expectations. Headings and notes do have a name and stay in, with both buttons
// false.
std::vector<Item> Inventory(const ShopScene& s) {
    std::vector<Item> items;
    for (const NodeRef& row : s.Rows(ShopRows)) {
        Item item{ShopScene::TextIn(row, "TextName"), ShopScene::Shown(row, "BtnUse"),
                  ShopScene::Shown(row, "BtnBuy"), ""};
        // A text line has no picture, so the reference is empty and the image stays "".
        if (Ref<Image> image = UiHelper::GetImage(row, "Image")) item.image = image->SpriteName();
        if (!item.name.empty()) items.push_back(item);
    }
    return items;
}

// Works like the offer comparison: equal sizes first, since one index runs through both lists,
// then row by row with the expected name in the trace.
void ExpectInventory(const ShopScene& s, const std::vector<Item>& expected) {
    const std::vector<Item> shown = Inventory(s);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(shown[i].name, expected[i].name);
        EXPECT_EQ(shown[i].use, expected[i].use);
        EXPECT_EQ(shown[i].buy, expected[i].buy);
        EXPECT_EQ(shown[i].image, expected[i].image);
    }
}

}  // namespace

// The first pack is worth the larger of 10,000 and four times the half-hour income, and the other
// two are three and eight times that. An income of 2,000 gives 8,000, which is raised to 10,000.
// An income of 10,000 gives 40,000, 120,000 and 320,000.
TEST(AreaUpgradesItems, TheMoneyPacksAreWorthFourTimesTheHalfHourIncomeAndAtLeast10000) {
    struct Case {
        double perHalfHour;
        const char* packs[3];
        // The worth of the smallest pack, from which the purchase check below derives the largest
        // one.
        double first;
    };
    const Case cases[] = {
        {0, {"$ 10,000", "$ 30,000", "$ 80,000"}, 10000},
        {2000, {"$ 10,000", "$ 30,000", "$ 80,000"}, 10000},
        {10000, {"$ 40,000", "$ 120,000", "$ 320,000"}, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perHalfHour);
        std::shared_ptr<GameState> game = ShopGame(10);
        // A long run, so that the seconds of the test move the average by no more than a cent.
        game->Statistic->TimePlayedThisRun = 30.0 * Conv::OneMinuteMs * 1e6;
        // The run is a million half hours long, so money of a million times the wanted income
        // gives exactly that average for each half hour.
        game->MoneySinceRetirement = c.perHalfHour * 1e6;
        // Built after the play time and the money are set, as the packs are sized from them.
        ShopScene s(game);
        ASSERT_TRUE(s.Open("BtnTemporary"));
        // The names include the rows without text, unlike the inventory helper above, so the blank
        // rows at both ends are part of the expectation.
        EXPECT_EQ(s.Names(ShopRows),
                  (std::vector<std::string>{"", "Money", c.packs[0], c.packs[1], c.packs[2], ""}));
        const char* images[] = {"Images/Money/Coins_4", "Images/Money/CoinBag1", "Images/Money/CoinBag2"};
        const char* costs[] = {"x 1", "x 2", "x 3"};
        // The picture and the medal price depend on the pack's place in the list and not on its
        // worth, so they are the same for the three incomes.
        for (size_t i = 0; i < 3; ++i) {
            NodeRef line = s.Line(ShopRows, c.packs[i]);
            EXPECT_EQ(UiHelper::GetImage(line, "ImageLeft")->SpriteName(), images[i]);
            EXPECT_EQ(ShopScene::TextIn(line, "TextCost"), costs[i]);
            // A pack has no level to show, so this label has to be blank.
            EXPECT_EQ(ShopScene::TextIn(line, "TextLevel"), "");
        }

        // Bought: the money arrives, and the packs stay on offer.
        const double before = s.State().Money.Double();
        // The largest pack is bought because it covers two factors at once: eight times the first
        // pack's worth, for three of the ten medals. That leaves seven.
        ASSERT_TRUE(s.Press(s.Line(ShopRows, c.packs[2]), "BtnUpgrade"));
        ASSERT_TRUE(s.Click(Yes));
        // A small tolerance is needed because the average income behind the pack can move slightly
        // while the scene runs.
        EXPECT_NEAR(s.State().Money.Double() - before, 8 * c.first, 0.05);
        EXPECT_EQ(s.Store().CookingMedals.Double(), 7);
        EXPECT_TRUE(s.Line(ShopRows, c.packs[2]));
    }
}

// Use needs a count that rounds to at least one and nothing that blocks it, such as a running wait
// or an active potion. Buy is offered on each item line whatever the count. Magic Tokens and
// Cooking Medals show no Use button even when some are owned.
TEST(AreaUpgradesItems, TheInventoryOffersUseOnlyWhereAnItemCanBeUsedNow) {
    struct Case {
        const char* what;
        // Changes the upgrades before the scene is built, so the first drawing of the tab already
        // sees them.
        std::function<void(Upgrades&)> set;
        std::vector<Item> items;
    };
    const std::string token = "Images/Ui/fairy_token", medal = "Images/Ui/cooking_medal",
                      lucky = "Images/Ui/lucky", pack = "Images/Ui/package",
                      research = "Images/Ui/research_potion", training = "Images/Ui/training_potion";
    // A running wait or an active potion adds a line of its own below the item, with neither
    // button nor picture. That line appears even where no potion is left, as with the training
    // potion in the last case.
    const Case cases[] = {
        {"nothing owned",
         [](Upgrades&) {},
         {{"Your items", false, false, ""},
          {"0 x Magic Token", false, true, token},
          {"5 x Cooking Medals", false, true, medal},
          {"0 x Lucky Draws", false, true, lucky},
          {"0 x Daily Packs", false, true, pack},
          {"0 x Research Potions", false, true, research},
          {"0 x Training Potions", false, true, training}}},
        {"everything usable",
         [](Upgrades& u) {
             u.MagicTokens = 2;
             u.LuckyDraws = 0.6;  // rounded to one draw
             u.DailyPacks = 3;
             // A remaining time below zero counts as elapsed, so the pack can be used.
             u.TimeLeftForDailyPack = -5000;
             u.ResearchPotions = 4;
             u.TrainingPotions = 1;
         },
         {{"Your items", false, false, ""},
          {"2 x Magic Token", false, true, token},
          {"5 x Cooking Medals", false, true, medal},
          {"1 x Lucky Draws", true, true, lucky},
          {"3 x Daily Packs", true, true, pack},
          {"4 x Research Potions", true, true, research},
          {"1 x Training Potions", true, true, training}}},
        {"a pack waiting, potions active",
         [](Upgrades& u) {
             u.LuckyDraws = 0.4;  // rounded to none
             u.DailyPacks = 3;
             // Two hours and five and a half minutes are shown as 2:05, so the seconds are cut off
             // and not rounded up.
             u.TimeLeftForDailyPack = 2.0 * Conv::OneHourMs + 5.5 * Conv::OneMinuteMs;
             u.ResearchPotions = 4;
             // Four potions are left, but an active one hides Use, so the count alone does not
             // decide.
             u.ResearchPotionActive = true;
             u.TrainingPotionActive = true;
         },
         {{"Your items", false, false, ""},
          {"0 x Magic Token", false, true, token},
          {"5 x Cooking Medals", false, true, medal},
          {"0 x Lucky Draws", false, true, lucky},
          {"3 x Daily Packs", false, true, pack},
          {"Use next pack in: 2:05 hours", false, false, ""},
          {"4 x Research Potions", false, true, research},
          {"Is active until you retire", false, false, ""},
          {"0 x Training Potions", false, true, training},
          {"Is active until you retire", false, false, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<GameState> game = ShopGame(5);
        // The game starts with five medals, which is why each expected inventory lists them.
        c.set(*game->Upgrades);
        ShopScene s(game);
        ASSERT_TRUE(s.Open("BtnConsumable"));
        ExpectInventory(s, c.items);
    }
}

// Gives each use a fresh game with two of each item, so that one use leaves one and the line
// survives under a new name. Whether Use stays depends on the item: a lucky draw can follow at
// once, while a pack starts a wait and a potion becomes active.
TEST(AreaUpgradesItems, EachUseButtonUsesOneItemAndRedrawsTheInventory) {
    struct Case {
        const char* line;
        // Judges the stored state and not the display, so a redraw without a real use would fail
        // here.
        std::function<bool(const Upgrades&)> used;
        const char* after;  // the line's name once used
        bool useAfter;      // whether it can be used again at once
    };
    const Case cases[] = {
        {"2 x Lucky Draws", [](const Upgrades& u) { return u.LuckyDraws == CDouble(1); }, "1 x Lucky Draws",
         true},
        {"2 x Daily Packs",
         [](const Upgrades& u) {
             // One pack turns 0 medals into 5 and 2 lucky draws into 3, and it starts the wait for
             // the next pack.
             return u.DailyPacks == CDouble(1) && u.CookingMedals == CDouble(5) &&
                    u.LuckyDraws == CDouble(3) && u.TimeLeftForDailyPack > CDouble(0);
         },
         "1 x Daily Packs", false},
        {"2 x Research Potions",
         [](const Upgrades& u) { return u.ResearchPotions == CDouble(1) && u.ResearchPotionActive; },
         "1 x Research Potions", false},
        {"2 x Training Potions",
         [](const Upgrades& u) { return u.TrainingPotions == CDouble(1) && u.TrainingPotionActive; },
         "1 x Training Potions", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::shared_ptr<GameState> game = ShopGame(0);
        // A reference into the shared game, used for setup before the scene takes the game over.
        Upgrades& u = *game->Upgrades;
        u.LuckyDraws = 2;
        u.DailyPacks = 2;
        u.ResearchPotions = 2;
        u.TrainingPotions = 2;
        ShopScene s(game);
        ASSERT_TRUE(s.Open("BtnConsumable"));
        ASSERT_TRUE(s.Press(s.Line(ShopRows, c.line), "BtnUse"));
        EXPECT_TRUE(c.used(s.Store()));
        // Looked up again under the new name, because the row that was pressed belongs to the list
        // before the redraw.
        NodeRef line = s.Line(ShopRows, c.after);
        ASSERT_TRUE(line) << "the inventory is redrawn";
        EXPECT_EQ(ShopScene::Shown(line, "BtnUse"), c.useAfter);
        // The model's own notice follows in the main screen's next frame.
        s.kit.Frame();
        // The wording is left open. It matters only that the player is told something.
        EXPECT_NE(s.Toast(), "");
    }

    // Drinking a potion shows it active below its line; a pack opened shows when the next one may be.
    std::shared_ptr<GameState> game = ShopGame(0);
    game->Upgrades->ResearchPotions = 2;
    game->Upgrades->DailyPacks = 2;
    // Both uses happen in this one scene, so the second has to find its line in the list the first
    // one redrew.
    ShopScene s(game);
    ASSERT_TRUE(s.Open("BtnConsumable"));
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "2 x Research Potions"), "BtnUse"));
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "2 x Daily Packs"), "BtnUse"));
    const std::vector<std::string> names = s.Names(ShopRows);
    // Exactly one, since only the research potion was drunk. A second match would mean that the
    // training line shows the note as well.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Is active until you retire"), 1);
    // A pack that was just opened shows the full wait of 23 and a half hours.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Use next pack in: 23:30 hours"), 1);
}

// The line shows a rounded count, while using an item takes a whole one. Both 0.5 and 0.7 appear
// as "1 x" and offer Use, yet pressing it must refuse. A half counts up here, unlike the fairy
// dust, where halves go to the even number.
TEST(AreaUpgradesItems, AUseButtonOnLessThanOneWholeItemSaysSoAndChangesNothing) {
    struct Case {
        const char* line;
        std::function<void(Upgrades&)> set;
        const char* toast;
    };
    // A fraction an older save left: the line offers Use, but there is no whole item to use.
    const Case cases[] = {
        {"1 x Research Potions", [](Upgrades& u) { u.ResearchPotions = 0.5; },
         "You don't have any Research Potions!"},
        {"1 x Training Potions", [](Upgrades& u) { u.TrainingPotions = 0.7; },
         "You don't have any Training Potions!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::shared_ptr<GameState> game = ShopGame(0);
        c.set(*game->Upgrades);
        ShopScene s(game);
        ASSERT_TRUE(s.Open("BtnConsumable"));
        ASSERT_TRUE(s.Press(s.Line(ShopRows, c.line), "BtnUse"));
        EXPECT_EQ(s.Toast(), c.toast);
        // Both flags are checked in both cases, so a button wired to the other potion would be
        // noticed too.
        EXPECT_FALSE(s.Store().ResearchPotionActive);
        EXPECT_FALSE(s.Store().TrainingPotionActive);
        // The line can be found under its old name only if the fraction still rounds to one.
        EXPECT_TRUE(s.Line(ShopRows, c.line)) << "nothing used";
    }
}

// Goes through the six shops in one scene and buys nothing, so the line names stay valid from one
// case to the next.
TEST(AreaUpgradesItems, EveryBuyButtonOpensTheShopOfItsItem) {
    struct Case {
        const char* line;
        const char* header;
        const char* firstOffer;
    };
    const Case cases[] = {
        {"0 x Magic Token", "Magic Token", "Buy one Magic Token"},
        {"5 x Cooking Medals", "Cooking Medals", "Buy 25 Cooking Medals"},
        {"0 x Lucky Draws", "Lucky Draws", "Buy one Lucky Draw"},
        {"0 x Daily Packs", "Daily Packs", "Buy 15 Daily Packs"},
        {"0 x Research Potions", "Research Potions", "Buy one Research Potion"},
        {"0 x Training Potions", "Training Potions", "Buy one Training Potion"},
    };
    // Five medals make the medal line read "5 x", the name its case looks for.
    ShopScene s(ShopGame(5));
    ASSERT_TRUE(s.Open("BtnConsumable"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(s.Press(s.Line(ShopRows, c.line), "BtnBuy"));
        EXPECT_EQ(s.TextAt(BuyDialog + "/Panel/Header/Text"), c.header);
        // The first offer shows that the dialog was filled for this item. Using at() makes an
        // empty list fail with an exception instead of reading past its end.
        EXPECT_EQ(s.Names(DialogRows).at(0), c.firstOffer);
        // Goes back to the inventory before the next line's button is pressed.
        ASSERT_TRUE(s.Click(BuyDialog + "/Panel/BtnBack"));
    }
    EXPECT_EQ(ShopScene::TooltipOf(UiHelper::GetChildObject(s.Line(ShopRows, "0 x Daily Packs"), "TextName")),
              "Daily Packs | You can get them if you purchase them.\nEach pack contains 5 Cooking Medals and "
              "1 Lucky "
              "Draw. After you use one, you need to wait 23:30 hours until you can open one again.");
}
