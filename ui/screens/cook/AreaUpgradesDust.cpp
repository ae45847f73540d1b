// Everything the upgrade shop sells for fairy dust: the six shops the Consumable tab's Buy buttons open in
// the purchase-list dialog, and the Special tab with the two lasting abilities.
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Text.h"
#include "model/progression/Consumable.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/cook/AreaUpgrades.h"

namespace {

// One offer of a shop, in the shop's order.
struct Offer {
    Consumable item;
    // Whole fairy dust. It becomes a CDouble when the offer is handed to AddConsumableLine; the
    // largest price in these tables, 2000000, is well within an int.
    int price;
    // Used three times: as the line's name, as the title of the question and, with a small "buy",
    // inside the question. It must therefore read well after "Do you want to spend ... Fairy Dust
    // to".
    const char* text;
    const char* image;  // "" for none
    // Heads the tooltip only, so it shows nowhere when the offer has no tooltip text.
    const char* header;
    const char* tooltip;  // "" for none
};

const char* const kTokenTip =
    "You can use Magic Token to unlock new fairies, evolve them faster, or give them extra growth.";
const char* const kLuckyTip =
    "If you open a lucky draw, you can receive Cooking Medals, Research Potions, Training Potions, or even a "
    "Magic Token!";
const char* const kResearchTip =
    "You can use research potions to double your research speed until you retire.";
const char* const kTrainingTip =
    "You can use training potions to double your training speed until you retire.";

// Kept apart from kTokens because ShowTokenShop leaves it out once the limited token has been
// bought. At 140000 it costs a little less than half of the regular 285000.
const Offer kCheapToken = {Consumable::TokenCheap,  140000,        "Buy one Magic Token",
                           "Images/Ui/fairy_token", "Magic Token", kTokenTip};
// Three tokens at 750000 come to 250000 each, against 285000 for a single one. The count is
// written into the text by hand and is also part of the item, so the two must be changed together.
const std::vector<Offer> kTokens = {
    {Consumable::Token, 285000, "Buy one Magic Token", "Images/Ui/fairy_token", "Magic Token", kTokenTip},
    {Consumable::Token3, 750000, "Buy 3 Magic Tokens", "Images/Ui/fairy_token", "Magic Token", kTokenTip},
};
// The price per medal falls with the size: 140000 / 25 = 5600, then 5500, 5000, 4800 and finally
// 2000000 / 500 = 4000. A changed price should keep the larger packs the better deal.
const std::vector<Offer> kMedals = {
    {Consumable::CookingMedals25, 140000, "Buy 25 Cooking Medals", "", "", ""},
    {Consumable::CookingMedals50, 275000, "Buy 50 Cooking Medals", "", "", ""},
    {Consumable::CookingMedals100, 500000, "Buy 100 Cooking Medals", "", "", ""},
    {Consumable::CookingMedals250, 1200000, "Buy 250 Cooking Medals", "", "", ""},
    {Consumable::CookingMedals500, 2000000, "Buy 500 Cooking Medals", "", "", ""},
};
// One draw costs 25000, in the pack of ten 22500, and in the pack of fifty just under 20000.
const std::vector<Offer> kLuckyDraws = {
    {Consumable::LuckyDraw, 25000, "Buy one Lucky Draw", "Images/Ui/lucky", "Lucky Draw", kLuckyTip},
    {Consumable::LuckyDraw10, 225000, "Buy 10 Lucky Draws", "Images/Ui/lucky", "Lucky Draw", kLuckyTip},
    {Consumable::LuckyDraw50, 999999, "Buy 50 Lucky Draws", "Images/Ui/lucky", "Lucky Draw", kLuckyTip},
};
const std::vector<Offer> kDailyPacks = {
    {Consumable::DailyPack15, 140000, "Buy 15 Daily Packs", "Images/Ui/package", "Daily Packs",
     "Each pack contains 5 Cooking Medals and 1 Lucky Draw. You can get one a day for 15 days."},
    {Consumable::DailyPack30, 275000, "Buy 30 Daily Packs ", "Images/Ui/package", "Daily Packs",
     "Each pack contains 5 Cooking Medals and 1 Lucky Draw. You can get one a day for 30 days."},
};
const std::vector<Offer> kResearchPotions = {
    {Consumable::ResearchPotion, 25000, "Buy one Research Potion", "Images/Ui/research_potion",
     "Research Potion", kResearchTip},
    {Consumable::ResearchPotion10, 225000, "Buy 10 Research Potions", "Images/Ui/research_potion",
     "Research Potion", kResearchTip},
};
const std::vector<Offer> kTrainingPotions = {
    {Consumable::TrainingPotion, 25000, "Buy one Training Potion", "Images/Ui/training_potion",
     "Training Potion", kTrainingTip},
    {Consumable::TrainingPotion10, 225000, "Buy 10 Training Potions", "Images/Ui/training_potion",
     "Training Potion", kTrainingTip},
};

// Every "Buy" of `text` as "buy", for the question that quotes the line.
std::string LowerBuy(std::string text) {
    // The search goes on behind the three letters just handled and ends when nothing more is
    // found. "Buy 10 Lucky Draws" becomes "buy 10 Lucky Draws"; `text` is a copy, so the offer
    // keeps its capital letter for the dialog title.
    for (size_t at = text.find("Buy"); at != std::string::npos; at = text.find("Buy", at + 3))
        text[at] = 'b';
    return text;
}

}  // namespace

// Builds the line and stores a complete SaleOffer in its button, so a later click needs nothing
// from the line itself. The purchase then runs through RequestFairyDustItem and, after "Yes",
// BuyFairyDustItem.
NodeRef AreaUpgrades::AddConsumableLine(const std::shared_ptr<::Upgrades>& upgrades, NodeRef area,
                                        Consumable itemid, const CDouble& cost, const std::string& infoText,
                                        const std::string& image, const std::string& moHeader,
                                        const std::string& moText, bool closeDialog) {
    NodeRef line = AddLine("PurchaseLine", std::move(area), 530, 35);
    // Without a store the line is still returned, but unfilled and with no action on its button.
    if (!line || !upgrades) return line;
    if (NodeRef picture = UiHelper::GetChildObject(line, "Image")) {
        // The template's picture is switched off when the offer has none; otherwise the line would
        // show whatever the template holds.
        picture->SetActive(!image.empty());
        if (!image.empty()) UiHelper::SetSprite(UiHelper::GetImage(line, "Image"), image);
    }
    // This changes the stored amount, not just a displayed copy. The fairy dust and the price stay
    // as they are until the button is clicked.
    upgrades->CookingMedals.Round();
    if (!moText.empty()) SetMouseOver(UiHelper::GetChildObject(line, "TextName"), moHeader, moText, 40, 80);
    if (Ref<Text> name = UiHelper::GetText(line, "TextName")) name->SetText(infoText);
    if (Ref<Text> price = UiHelper::GetText(line, "TextCost")) price->SetText(cost.GuiText());
    Ref<AreaUpgrades> self(this);
    // The price is fixed here, when the line is built, and the handler keeps its own copy of the
    // offer because the arguments of this call are gone by the time of the click.
    const SaleOffer offer{upgrades, itemid, cost, infoText, closeDialog};
    UiHelper::GetButton(line, "BtnPurchase", [self, offer] {
        if (self) self->RequestFairyDustItem(offer);
    });
    return line;
}

std::string AreaUpgrades::NotEnoughDustText(const CDouble& price) {
    return "You don't have enough Fairy Dust! This costs " + price.GuiText() + " Fairy Dust.";
}

// Takes the offer by value because it rounds the price in it. That rounded copy goes into the
// "Yes" handler, so the question, the second check and the purchase work with the same number.
void AreaUpgrades::RequestFairyDustItem(SaleOffer offer) {
    if (!offer.upgrades) return;
    // Both amounts are whole before they are compared, so dust less than half a unit short still buys.
    offer.upgrades->FairyDust.Round();
    offer.price.Round();
    // Dust equal to the price is enough. With 139999.7 dust and a price of 140000, the dust has
    // just been rounded to 140000 and the question is asked.
    if (offer.upgrades->FairyDust < offer.price) {
        ShowToast(NotEnoughDustText(offer.price), nullptr, ToastSeconds);
        return;
    }
    Ref<AreaUpgrades> self(this);
    ShowDialog(
        offer.text,
        "Do you want to spend " + offer.price.GuiText() + " Fairy Dust to " + LowerBuy(offer.text) + "?",
        [self, offer] {
            if (self) self->BuyFairyDustItem(offer);
        },
        nullptr, "Yes", "No");
}

void AreaUpgrades::BuyFairyDustItem(const SaleOffer& offer) {
    if (!offer.upgrades) return;
    // The dust may have been spent elsewhere while the question was open; the model would then buy
    // nothing without a word.
    if (offer.upgrades->FairyDust < offer.price) {
        ShowToast(NotEnoughDustText(offer.price), nullptr, ToastSeconds);
        return;
    }
    // The purchase comes before the redraw, so that the rebuilt tab and currency box are drawn
    // from the store as it is afterwards. In the other order the shop would show the old amounts.
    offer.upgrades->BuyFairyDustItem(offer.item, offer.price);
    ShowUpgrades();
    // Set for lines of the six shops, which live in the purchase-list dialog, and not set for the
    // Special tab, whose lines stand in the shop itself.
    if (offer.closeDialog) {
        if (NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogBuyUpgrade")) dialog->SetActive(false);
    }
}

namespace {

// Opens `screen`'s purchase-list dialog headed `header` with one sale line per offer, each closing it.
void ShowShop(AreaUpgrades& screen, const std::shared_ptr<Upgrades>& upgrades, const std::string& header,
              const std::vector<Offer>& offers, const Offer* first = nullptr) {
    // The dialog is opened before any line is made, because this call also supplies the emptied
    // list the lines are appended to.
    NodeRef list = screen.ShowUpgradeDialog(header);
    auto add = [&](const Offer& offer) {
        screen.AddConsumableLine(upgrades, list, offer.item, offer.price, offer.text, offer.image,
                                 offer.header, offer.tooltip, true);
    };
    // The order of the calls is the order on screen: the one-time offer, the note that refers to
    // it, then the regular offers. Moving the note would attach it to the wrong line.
    if (first) {
        add(*first);
        screen.AddTextLine(list, "This is a one time offer!", "", "", "", 28, true, TextAlignment::UpperLeft);
    }
    for (const Offer& offer : offers)
        add(offer);
}

}  // namespace

void AreaUpgrades::ShowTokenShop(const std::shared_ptr<::Upgrades>& upgrades) {
    // Unlike the other five shops, this one reads a flag from the store itself, so it needs the
    // store before ShowShop is called.
    if (!upgrades) return;
    // A null pointer drops both the cheap token and its note. A player who has not bought it sees
    // 140000, the note, 285000 and 750000; afterwards only the last two prices remain.
    ShowShop(*this, upgrades, "Magic Token", kTokens,
             upgrades->HasPurchasedLimitedToken ? nullptr : &kCheapToken);
}

void AreaUpgrades::ShowMedalShop(const std::shared_ptr<::Upgrades>& upgrades) {
    ShowShop(*this, upgrades, "Cooking Medals", kMedals);
}

void AreaUpgrades::ShowLuckyDrawShop(const std::shared_ptr<::Upgrades>& upgrades) {
    ShowShop(*this, upgrades, "Lucky Draws", kLuckyDraws);
}

void AreaUpgrades::ShowDailyPackShop(const std::shared_ptr<::Upgrades>& upgrades) {
    ShowShop(*this, upgrades, "Daily Packs", kDailyPacks);
}

void AreaUpgrades::ShowResearchPotionShop(const std::shared_ptr<::Upgrades>& upgrades) {
    ShowShop(*this, upgrades, "Research Potions", kResearchPotions);
}

void AreaUpgrades::ShowTrainingPotionShop(const std::shared_ptr<::Upgrades>& upgrades) {
    ShowShop(*this, upgrades, "Training Potions", kTrainingPotions);
}

void AreaUpgrades::ShowSpecialOffers(const std::shared_ptr<::Upgrades>& upgrades, NodeRef upgradesArea) {
    NodeRef list = UiHelper::GetChildObject(upgradesArea, "AreaUpgrades");
    if (!list || !upgrades) return;
    // The tab is drawn again after each purchase, so the old lines must go first or they would
    // pile up.
    DestroyChildElements(list);
    AddSpacer(list, 20);
    // Each ability is either a line of text when owned or a sale line when not. BuyFairyDustItem
    // redraws the shop, and that redraw is what turns one into the other.
    if (upgrades->HasInstantBattle) {
        AddTextLine(
            list,
            "You have the Instant Battle and will win all cooking duels instantly if your stats are at "
            "least 10 times as high as your opponents. This is permanent.",
            "", "", "", 54, false, TextAlignment::UpperLeft);
    } else {
        AddConsumableLine(
            upgrades, list, Consumable::InstantBattle, 140000, "Buy Instant Battle", "Images/Ui/instant",
            "Instant Battle",
            "You feel like 2 minute battles take too long? If you have this, you can win cooking "
            "duels instantly.\n\nThis works only if your total stats are 10 times as high as the "
            "opponent. If the opponent has similar stats than you, you still need to do a normal "
            "cooking battle.\nThis skill also has a cooldown of 3 minutes.",
            false);
    }
    // Tested separately from Instant Battle, so the two abilities can be bought in either order.
    if (upgrades->HasFeedAll) {
        AddTextLine(list, "You have the Feed All button and can feed all your fairies at once.", "", "", "",
                    54, false, TextAlignment::UpperLeft);
    } else {
        AddConsumableLine(
            upgrades, list, Consumable::FeedAll, 140000, "Buy Feed All", "", "Feed All",
            "You have too many magical creatures and don't like to feed them one on one? Then this is "
            "the right button for you! It gives you a button which feeds all fairies at once with the "
            "dish of their favourite theme with the highest quality if you have it.",
            false);
    }
}
