// What the upgrade shop sells for fairy dust, over the real main scene: the six shops of the Consumable
// tab, the Special tab's two abilities, the question before a purchase and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/screens/cook/ShopScene.h"

using namespace shop_scene;

namespace {

// An offer as a shop lists it: its text, its price and its picture ("" for none).
struct Offer {
    std::string text;
    std::string price;
    std::string image;
};

// Reads the rows in the order the list shows them, so a test can compare position as well as
// content. A row without a price or picture keeps an empty string there, which is how the note
// "This is a one time offer!" becomes {text, "", ""}.
std::vector<Offer> Offers(const ShopScene& s, const std::string& list) {
    std::vector<Offer> offers;
    for (const NodeRef& row : s.Rows(list)) {
        // The cost label is read only while it is shown. Text left in a hidden label would
        // otherwise count as a price.
        Offer offer{ShopScene::TextIn(row, "TextName"),
                    ShopScene::Shown(row, "TextCost") ? ShopScene::TextIn(row, "TextCost") : "", ""};
        // A row may lack the picture node altogether or have it switched off. Both cases leave the
        // image empty, so an expected "" means that no picture is visible.
        NodeRef image = UiHelper::GetChildObject(row, "Image");
        if (image && image->ActiveInTree()) offer.image = image->Get<Image>()->SpriteName();
        offers.push_back(offer);
    }
    return offers;
}

// The sizes are asserted first because the loop uses one index for both lists. A failed ASSERT
// leaves only this helper: the calling test goes on.
void ExpectOffers(const ShopScene& s, const std::string& list, const std::vector<Offer>& expected) {
    const std::vector<Offer> shown = Offers(s, list);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        // Names the expected offer in a failure, as the three comparisons below would otherwise
        // not tell which row went wrong.
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_EQ(shown[i].price, expected[i].price);
        EXPECT_EQ(shown[i].image, expected[i].image);
    }
}

// Opens the shop behind the Consumable tab's line `line`.
::testing::AssertionResult OpenShop(ShopScene& s, const std::string& line) {
    // The tab has to be open before its line can be looked up. If opening fails, its result is
    // handed on, so the caller's ASSERT_TRUE prints the original reason.
    if (::testing::AssertionResult opened = s.Open("BtnConsumable"); !opened) return opened;
    return s.Press(s.Line(ShopRows, line), "BtnBuy");
}

// Expected sprite names, compared in full with what the row's Image reports.
const std::string kToken = "Images/Ui/fairy_token";
const std::string kLucky = "Images/Ui/lucky";
const std::string kPack = "Images/Ui/package";
const std::string kResearch = "Images/Ui/research_potion";
const std::string kTraining = "Images/Ui/training_potion";

}  // namespace

// Runs two passes for a shop. One scene without dust checks the list, then each purchase gets its
// own scene, so neither the balance nor the counters carry over from one purchase to the next.
TEST(AreaUpgradesDust, EveryShopListsItsOffersAndEveryOfferGrantsItsItemForItsPrice) {
    struct Buy {
        const char* text;
        // The price as a number. It is subtracted from the balance and also formatted for the
        // question, while the offer list above holds the price as displayed text.
        double price;
        // Reads the counter the purchase has to raise. The inventory line opened for it starts
        // with "0 x", so the expected value equals the amount granted.
        std::function<double(const Upgrades&)> got;
        double expected;
    };
    struct Case {
        const char* line;
        std::vector<Offer> offers;
        std::vector<Buy> buys;  // each bought once, in a fresh game
    };
    // The token shop buys only its pack of three here. Its two single-token offers share the text
    // "Buy one Magic Token", so a lookup by text cannot tell them apart, and the cheap one has a
    // test of its own below. The trailing blank in "Buy 30 Daily Packs " belongs to the text and
    // is needed for the lookup.
    const Case cases[] = {
        {"0 x Magic Token",
         {{"Buy one Magic Token", "140,000", kToken},
          {"This is a one time offer!", "", ""},
          {"Buy one Magic Token", "285,000", kToken},
          {"Buy 3 Magic Tokens", "750,000", kToken}},
         {{"Buy 3 Magic Tokens", 750000, [](const Upgrades& u) { return u.MagicTokens.Double(); }, 3}}},
        {"0 x Cooking Medals",
         {{"Buy 25 Cooking Medals", "140,000", ""},
          {"Buy 50 Cooking Medals", "275,000", ""},
          {"Buy 100 Cooking Medals", "500,000", ""},
          {"Buy 250 Cooking Medals", "1.200 million", ""},
          {"Buy 500 Cooking Medals", "2.000 million", ""}},
         {{"Buy 25 Cooking Medals", 140000, [](const Upgrades& u) { return u.CookingMedals.Double(); }, 25},
          {"Buy 50 Cooking Medals", 275000, [](const Upgrades& u) { return u.CookingMedals.Double(); }, 50},
          {"Buy 100 Cooking Medals", 500000, [](const Upgrades& u) { return u.CookingMedals.Double(); }, 100},
          {"Buy 250 Cooking Medals", 1200000, [](const Upgrades& u) { return u.CookingMedals.Double(); },
           250},
          {"Buy 500 Cooking Medals", 2000000, [](const Upgrades& u) { return u.CookingMedals.Double(); },
           500}}},
        {"0 x Lucky Draws",
         {{"Buy one Lucky Draw", "25,000", kLucky},
          {"Buy 10 Lucky Draws", "225,000", kLucky},
          {"Buy 50 Lucky Draws", "999,999", kLucky}},
         {{"Buy one Lucky Draw", 25000, [](const Upgrades& u) { return u.LuckyDraws.Double(); }, 1},
          {"Buy 10 Lucky Draws", 225000, [](const Upgrades& u) { return u.LuckyDraws.Double(); }, 10},
          {"Buy 50 Lucky Draws", 999999, [](const Upgrades& u) { return u.LuckyDraws.Double(); }, 50}}},
        {"0 x Daily Packs",
         {{"Buy 15 Daily Packs", "140,000", kPack}, {"Buy 30 Daily Packs ", "275,000", kPack}},
         {{"Buy 15 Daily Packs", 140000, [](const Upgrades& u) { return u.DailyPacks.Double(); }, 15},
          {"Buy 30 Daily Packs ", 275000, [](const Upgrades& u) { return u.DailyPacks.Double(); }, 30}}},
        {"0 x Research Potions",
         {{"Buy one Research Potion", "25,000", kResearch},
          {"Buy 10 Research Potions", "225,000", kResearch}},
         {{"Buy one Research Potion", 25000, [](const Upgrades& u) { return u.ResearchPotions.Double(); }, 1},
          {"Buy 10 Research Potions", 225000, [](const Upgrades& u) { return u.ResearchPotions.Double(); },
           10}}},
        {"0 x Training Potions",
         {{"Buy one Training Potion", "25,000", kTraining},
          {"Buy 10 Training Potions", "225,000", kTraining}},
         {{"Buy one Training Potion", 25000, [](const Upgrades& u) { return u.TrainingPotions.Double(); }, 1},
          {"Buy 10 Training Potions", 225000, [](const Upgrades& u) { return u.TrainingPotions.Double(); },
           10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        {
            // With no dust at all the complete list with its prices is still expected, so being
            // unable to pay does not hide an offer. The inner block destroys this scene before the
            // purchases build theirs.
            ShopScene s(ShopGame(0, 0));
            ASSERT_TRUE(OpenShop(s, c.line));
            ExpectOffers(s, DialogRows, c.offers);
        }
        for (const Buy& buy : c.buys) {
            SCOPED_TRACE(buy.text);
            // Covers the dearest offer, 2,000,000, with a remainder. The cheapest, 25,000, leaves
            // 2,975,000.
            const double dust = 3000000;
            ShopScene s(ShopGame(0, dust));
            ASSERT_TRUE(OpenShop(s, c.line));
            // Pressing the offer only opens the question. The item and the dust change hands at
            // Yes.
            ASSERT_TRUE(s.Press(s.Line(DialogRows, buy.text), "BtnPurchase"));
            EXPECT_EQ(s.QuestionHeader(), buy.text);
            // The question repeats the offer inside a sentence, so "Buy 25 Cooking Medals" is
            // expected as "buy 25 Cooking Medals". Replacing the first character is enough because
            // the texts bought here all begin with a capital B.
            std::string quoted = buy.text;
            quoted[0] = 'b';
            // The price passes through GuiText, so the expected text follows the game's own number
            // format instead of repeating it as a literal for each purchase.
            EXPECT_EQ(s.QuestionText(), "Do you want to spend " + CDouble(buy.price).GuiText() +
                                            " Fairy Dust to " + quoted + "?");
            EXPECT_EQ(s.TextAt(Yes + "/Text"), "Yes");
            EXPECT_EQ(s.TextAt(No + "/Text"), "No");
            ASSERT_TRUE(s.Click(Yes));
            // Exact comparison works here: the amounts are whole numbers far below the point where
            // a double loses units.
            EXPECT_EQ(buy.got(s.Store()), buy.expected);
            EXPECT_EQ(s.Store().FairyDust.Double(), dust - buy.price);
            EXPECT_FALSE(s.Active(BuyDialog)) << "a purchase closes the shop";
            // The wallet in the shop area has to show the new balance too, not just the stored
            // value.
            EXPECT_EQ(s.TextAt(ShopArea + "/Wallet/CurrencyValue"), CDouble(dust - buy.price).GuiText());
            // The notice about the received item appears with the next frame, so the toast must
            // not be read before this call.
            s.kit.Frame();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. The rest of the message depends on the item and is left open.
            EXPECT_EQ(s.Toast().rfind("You received ", 0), 0u) << s.Toast();
        }
    }
}

// The purchase test builds its question from the offer text. This one spells the sentence out,
// which pins the blank that ends up before the question mark.
TEST(AreaUpgradesDust, TheQuestionQuotesTheLineWithItsTrailingBlank) {
    ShopScene s(ShopGame(0, 300000));
    ASSERT_TRUE(OpenShop(s, "0 x Daily Packs"));
    ASSERT_TRUE(s.Press(s.Line(DialogRows, "Buy 30 Daily Packs "), "BtnPurchase"));
    EXPECT_EQ(s.QuestionText(), "Do you want to spend 275,000 Fairy Dust to buy 30 Daily Packs ?");
}

// The balance is rounded to a whole number before it is compared with the price of 25,000, and the
// rounded value is what stays in the store, even after a refusal. So 24,999.5 becomes 25,000 and
// is enough, while 24,998.5 becomes 24,998 and is refused.
TEST(AreaUpgradesDust, TooLittleDustRefusesWithAToastThatSaysWhyAndBuysNothing) {
    struct Case {
        double dust;
        // Whether the question appears. If it does not, the refusal toast is expected in its
        // place.
        bool asked;
        double dustAfter;  // both amounts are whole numbers before they are compared
    };
    const Case cases[] = {
        {24999.6, true, 25000},  {24999.5, true, 25000},  // halves to even: 25000
        {24998.5, false, 24998}, {24999.4, false, 24999}, {0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dust);
        ShopScene s(ShopGame(0, c.dust));
        ASSERT_TRUE(OpenShop(s, "0 x Research Potions"));
        ASSERT_TRUE(s.Press(s.Line(DialogRows, "Buy one Research Potion"), "BtnPurchase"));
        // Checked before anything is bought, so a difference from the starting amount comes from
        // rounding alone. Starting with 24,999.4 leaves 24,999.
        EXPECT_EQ(s.Store().FairyDust.Double(), c.dustAfter);
        EXPECT_EQ(s.Active(Question), c.asked);
        // An accepted press must stay silent, hence the empty toast. A refusal names the price,
        // not the missing amount.
        EXPECT_EQ(s.Toast(),
                  c.asked ? "" : "You don't have enough Fairy Dust! This costs 25,000 Fairy Dust.");
        // Neither outcome has granted anything yet, and the shop stays open in both.
        EXPECT_EQ(s.Store().ResearchPotions.Double(), 0);
        EXPECT_TRUE(s.Active(BuyDialog));
        // A refused press leaves no question to answer, so the purchase steps below apply to the
        // accepted amounts only.
        if (!c.asked) continue;
        ASSERT_TRUE(s.Click(Yes));
        EXPECT_EQ(s.Store().ResearchPotions.Double(), 1);
        // Both accepted amounts were rounded to exactly 25,000, so paying the price leaves zero
        // without a fraction.
        EXPECT_EQ(s.Store().FairyDust.Double(), 0);
    }
}

// The balance is checked twice, when the offer is pressed and again when Yes is clicked. The first
// half covers No, the second a balance that drops between the two checks.
TEST(AreaUpgradesDust, DustSpentWhileTheQuestionIsOpenRefusesAtYesAndNoChangesNothing) {
    ShopScene s(ShopGame(0, 500000));
    ASSERT_TRUE(OpenShop(s, "0 x Lucky Draws"));
    ASSERT_TRUE(s.Press(s.Line(DialogRows, "Buy 10 Lucky Draws"), "BtnPurchase"));
    // No closes the question alone. The shop behind it stays open, so the same offer can be
    // pressed again without reopening anything.
    ASSERT_TRUE(s.Click(No));
    EXPECT_FALSE(s.Active(Question));
    EXPECT_EQ(s.Store().LuckyDraws.Double(), 0);
    EXPECT_EQ(s.Store().FairyDust.Double(), 500000);
    EXPECT_TRUE(s.Active(BuyDialog));

    ASSERT_TRUE(s.Press(s.Line(DialogRows, "Buy 10 Lucky Draws"), "BtnPurchase"));
    // Written straight into the store while the question is open. The press passed with 500,000,
    // but 100,000 no longer covers 225,000.
    s.Store().FairyDust = 100000;  // gone elsewhere before the player answers
    ASSERT_TRUE(s.Click(Yes));
    EXPECT_EQ(s.Toast(), "You don't have enough Fairy Dust! This costs 225,000 Fairy Dust.");
    EXPECT_EQ(s.Store().LuckyDraws.Double(), 0);
    // The refusal at Yes must not take a part of the price or push the balance below zero.
    EXPECT_EQ(s.Store().FairyDust.Double(), 100000);
    EXPECT_TRUE(s.Active(BuyDialog)) << "the shop stays open";
}

// Follows the one-time offer from its first display to its disappearance. It starts with 1,000,000
// dust, far more than the cheap token costs, so it cannot vanish for lack of dust.
TEST(AreaUpgradesDust, TheCheapTokenIsOfferedOnlyUntilItIsBought) {
    ShopScene s(ShopGame(0, 1000000));
    ASSERT_TRUE(OpenShop(s, "0 x Magic Token"));
    const std::vector<NodeRef> rows = s.Rows(DialogRows);
    // Four rows are the cheap token, its note and the two regular offers. The assertion also
    // guards the access to rows[0] below.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(
        ShopScene::TooltipOf(UiHelper::GetChildObject(rows[0], "TextName")),
        "Magic Token | You can use Magic Token to unlock new fairies, evolve them faster, or give them extra "
        "growth.");
    // Pressed by position, because the regular offer for 285,000 carries the same text.
    ASSERT_TRUE(s.Press(rows[0], "BtnPurchase"));
    EXPECT_EQ(s.QuestionText(), "Do you want to spend 140,000 Fairy Dust to buy one Magic Token?");
    ASSERT_TRUE(s.Click(Yes));
    // This flag records that the offer is used up. The token count could not serve for that, as
    // tokens also come from the regular offers.
    EXPECT_TRUE(s.Store().HasPurchasedLimitedToken);
    EXPECT_EQ(s.Store().MagicTokens.Double(), 1);
    EXPECT_EQ(s.Store().FairyDust.Double(), 860000);

    // The purchase closed the shop and the inventory line now counts one token, so the shop has to
    // be reopened through the line's new name.
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "1 x Magic Token"), "BtnBuy"));
    // The cheap token and its note disappear together. The regular offers keep their prices and
    // their order.
    ExpectOffers(s, DialogRows,
                 {{"Buy one Magic Token", "285,000", kToken}, {"Buy 3 Magic Tokens", "750,000", kToken}});
}

// An ability is a yes or no purchase: once bought, its offer gives way to a line of text that
// describes it and has no purchase button.
TEST(AreaUpgradesDust, TheSpecialTabSellsEachAbilityOnceAndThenSaysItIsOwned) {
    struct Case {
        const char* offer;
        // Reads the flag the purchase has to set in the store.
        std::function<bool(const Upgrades&)> owned;
        const char* ownedText;
        std::string image;
    };
    const Case cases[] = {
        {"Buy Instant Battle", [](const Upgrades& u) { return u.HasInstantBattle; },
         "You have the Instant Battle and will win all cooking duels instantly if your stats are at least 10 "
         "times "
         "as high as your opponents. This is permanent.",
         "Images/Ui/instant"},
        {"Buy Feed All", [](const Upgrades& u) { return u.HasFeedAll; },
         "You have the Feed All button and can feed all your fairies at once.", ""},
    };
    {
        // 300,000 pays for both abilities at 140,000 each and leaves the 20,000 checked at the
        // end.
        ShopScene s(ShopGame(0, 300000));
        ASSERT_TRUE(s.Open("BtnSpecial"));
        // The first row carries no text, price or picture, yet it counts as a row and has to be
        // listed.
        ExpectOffers(s, ShopRows,
                     {{"", "", ""},
                      {"Buy Instant Battle", "140,000", "Images/Ui/instant"},
                      {"Buy Feed All", "140,000", ""}});
        // Only the beginning of the tooltip is compared, again with a search pinned to position 0.
        EXPECT_EQ(ShopScene::TooltipOf(UiHelper::GetChildObject(s.Line(ShopRows, "Buy Feed All"), "TextName"))
                      .rfind("Feed All | You have too many magical creatures", 0),
                  0u);
        // Both are bought in one scene, so the second purchase works on the list as the first one
        // left it.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.offer);
            ASSERT_TRUE(s.Press(s.Line(ShopRows, c.offer), "BtnPurchase"));
            ASSERT_TRUE(s.Click(Yes));
            EXPECT_TRUE(c.owned(s.Store()));
            // The old offer text must be gone. Otherwise the ability could be bought a second
            // time.
            EXPECT_FALSE(s.Line(ShopRows, c.offer));
            NodeRef owned = s.Line(ShopRows, c.ownedText);
            ASSERT_TRUE(owned);
            EXPECT_FALSE(ShopScene::Shown(owned, "BtnPurchase"));
        }
        EXPECT_EQ(s.Store().FairyDust.Double(), 20000);
        // Still three rows: a purchase replaces its line and neither adds nor removes one.
        EXPECT_EQ(s.Names(ShopRows).size(), 3u);
    }

    // Without the dust for the second one, it is refused with the reason.
    ShopScene poor(ShopGame(0, 139000));
    ASSERT_TRUE(poor.Open("BtnSpecial"));
    ASSERT_TRUE(poor.Press(poor.Line(ShopRows, "Buy Feed All"), "BtnPurchase"));
    EXPECT_EQ(poor.Toast(), "You don't have enough Fairy Dust! This costs 140,000 Fairy Dust.");
    EXPECT_FALSE(poor.Store().HasFeedAll);
}
