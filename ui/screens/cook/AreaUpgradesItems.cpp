// The upgrade shop's Temporary tab (money packs for cooking medals, sized by the recent income) and its
// Consumable tab (the player's items with their Use buttons and the Buy buttons of the fairy-dust shops).
#include <functional>
#include <string>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "model/progression/UpgradeType.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/cook/AreaUpgrades.h"

namespace {

// The Consumable tab's pictures.
const char* const kToken = "Images/Ui/fairy_token";
const char* const kLucky = "Images/Ui/lucky";
const char* const kPackage = "Images/Ui/package";
const char* const kResearchPotion = "Images/Ui/research_potion";
const char* const kTrainingPotion = "Images/Ui/training_potion";
const char* const kMedal = "Images/Ui/cooking_medal";

// An item's count in the store, and the model's use of one.
using ItemCount = CDouble Upgrades::*;
using ItemUse = void (Upgrades::*)();

}  // namespace

void AreaUpgrades::ShowTemporaryOffers(const std::shared_ptr<::Upgrades>& upgrades, NodeRef upgradesArea) {
    NodeRef list = UiHelper::GetChildObject(upgradesArea, "AreaUpgrades");
    // The local shared pointer keeps the game state alive while the income is read, and lets one
    // check cover a missing state.
    std::shared_ptr<GameState> state = App::State;
    if (!list || !upgrades || !state) return;
    DestroyChildElements(list);
    AddSpacer(list, 20);
    AddTextLine(list, "Money", "", "", "", 28, true, TextAlignment::UpperLeft);

    // Four times the income of the last 30 minutes, and never less than 10000.
    const CDouble pack = Check::AtLeast(state->MoneyEarnedLast30Min() * 4, 10000);
    // The amounts are worked out once per draw. A pack keeps the size it had when the tab was
    // drawn, even if the income changes while the player looks at it.
    const struct {
        UpgradeType type;
        CDouble money;
        const char* image;
    } packs[] = {
        {UpgradeType::Dollars1Hour, pack, "Images/Money/Coins_4"},
        {UpgradeType::Dollars3Hours, pack * 3, "Images/Money/CoinBag1"},
        {UpgradeType::Dollars8Hours, pack * 8, "Images/Money/CoinBag2"},
    };
    // The money is passed twice: as the number of steps the line buys and, formatted, as its name.
    // Both come from the same value, so the player gets the amount that is shown.
    for (const auto& offer : packs)
        AddUpgradeLine(upgrades, list, offer.type, offer.money, offer.money.DollarText(), "", false,
                       offer.image, false);
    AddSpacer(list, 10);
}

// Sets up both buttons of one item from the actions given; an empty action hides its button.
// ShowConsumableOffers relies on this and passes nullptr for whatever is not possible at the
// moment.
NodeRef AreaUpgrades::AddInventoryLine(NodeRef area, const std::string& infoText, const std::string& image,
                                       const std::string& moHeader, const std::string& moText,
                                       Action useAction, Action buyAction) {
    NodeRef line = AddLine("ConsumableLine", std::move(area), 530, 35);
    if (!line) return line;
    // Without an image the template's picture stays as it is, whereas a sale line hides it.
    if (!image.empty()) UiHelper::SetSprite(UiHelper::GetImage(line, "Image"), image);
    if (Ref<Text> name = UiHelper::GetText(line, "TextName")) name->SetText(infoText);
    // Both flags must be read before the actions are moved into GetButton below. A moved-from
    // action can no longer be relied on to tell whether there was one.
    const bool canUse = static_cast<bool>(useAction);
    const bool canBuy = static_cast<bool>(buyAction);
    if (Ref<Button> use = UiHelper::GetButton(line, "BtnUse", std::move(useAction)))
        use->GetNode()->SetActive(canUse);
    if (Ref<Button> buy = UiHelper::GetButton(line, "BtnBuy", std::move(buyAction)))
        buy->GetNode()->SetActive(canBuy);
    if (!moText.empty()) SetMouseOver(UiHelper::GetChildObject(line, "TextName"), moHeader, moText, 40, 80);
    return line;
}

void AreaUpgrades::ShowConsumableOffers(const std::shared_ptr<::Upgrades>& upgrades, NodeRef upgradesArea) {
    NodeRef list = UiHelper::GetChildObject(upgradesArea, "AreaUpgrades");
    if (!list || !upgrades) return;
    DestroyChildElements(list);
    ::Upgrades& u = *upgrades;
    AddSpacer(list, 20);
    AddTextLine(list, "Your items", "", "", "", 28, true, TextAlignment::UpperLeft);
    // Done before the names are built and before the tests against 0 further down, so the shown
    // count and the Use button agree. The potions, tokens and medals are not rounded in this
    // method.
    u.LuckyDraws.Round();
    u.DailyPacks.Round();

    Ref<AreaUpgrades> self(this);
    // A Use button checks the whole count first (a fraction left by an older save is no item), then uses
    // one and redraws the list; the currency box keeps its value until the next full redraw.
    auto use = [self, upgrades, upgradesArea](ItemCount count, const char* none, ItemUse model) -> Action {
        // The count and the model's method are member pointers, so this one handler serves draws,
        // packs and both potions. The store is captured as a shared pointer and stays alive as
        // long as the button's action does.
        return [self, upgrades, upgradesArea, count, none, model] {
            if (!self) return;
            // Looked up at the click, not when the line was built. A potion count of 0.3, for
            // example, passes the "greater than 0" test and gets a Use button, but is 0 as a whole
            // number and ends in the toast.
            if (((*upgrades).*count).ToInt(false) == 0) {
                self->ShowToast(none, nullptr, ToastSeconds);
                return;
            }
            ((*upgrades).*model)();
            // Drawing the list again also repeats the tests below, so a Use button disappears when
            // its item has run out, is already active or has to wait.
            self->ShowConsumableOffers(upgrades, upgradesArea);
        };
    };
    // Makes a Buy action from one of the shop methods. They share one signature, which is what
    // allows a single member pointer type here; a new shop must keep to it.
    auto shop = [self, upgrades](void (AreaUpgrades::*opener)(const std::shared_ptr<::Upgrades>&)) -> Action {
        return [self, upgrades, opener] {
            if (self) ((*self).*opener)(upgrades);
        };
    };
    const auto text = [](const CDouble& count, const char* what) { return count.GuiText() + what; };
    // Appends to the end of the list, so a note must be added right after the item it belongs to
    // and before the next one.
    auto note = [&](const std::string& line) {
        AddTextLine(list, line, "", "", "", 28, true, TextAlignment::UpperLeft);
    };

    // Tokens and medals have no Use action here, so their lines show only Buy.
    AddInventoryLine(
        list, text(u.MagicTokens, " x Magic Token"), kToken, "Magic Token",
        "You can get them from Lucky Draws, or purchase them.\nYou can use Magic Tokens in the Magic "
        "Page to unlock some fairies, evolve them faster, or give them extra growth.",
        nullptr, shop(&AreaUpgrades::ShowTokenShop));
    AddInventoryLine(
        list, text(u.CookingMedals, " x Cooking Medals"), kMedal, "Cooking Medals",
        "They are needed to upgrade most of the permanent upgrades.\nYou can get them from winning "
        "cooking duels, weekly quests or the magic bag.",
        nullptr, shop(&AreaUpgrades::ShowMedalShop));
    AddInventoryLine(
        list, text(u.LuckyDraws, " x Lucky Draws"), kLucky, "Lucky Draw",
        "You can get them if you do weekly quests, or if you purchase them.\nIf you open a lucky "
        "draw, you can receive Cooking Medals, Research Potions, Training Potions, or even a Magic "
        "Token!",
        u.LuckyDraws > CDouble(0)
            ? use(&::Upgrades::LuckyDraws, "You don't have any Lucky Draws!", &::Upgrades::UseLuckyDraw)
            : nullptr,
        shop(&AreaUpgrades::ShowLuckyDrawShop));
    // Decides both the Use button and the countdown note, so a player with packs sees one or the
    // other and not both.
    const bool packWaits = u.TimeLeftForDailyPack > CDouble(0);
    AddInventoryLine(
        list, text(u.DailyPacks, " x Daily Packs"), kPackage, "Daily Packs",
        "You can get them if you purchase them.\nEach pack contains 5 Cooking Medals and 1 Lucky "
        "Draw. After you use one, you need to wait 23:30 hours until you can open one again.",
        u.DailyPacks > CDouble(0) && !packWaits
            ? use(&::Upgrades::DailyPacks, "You don't have any Daily Packs!", &::Upgrades::UseDailyPack)
            : nullptr,
        shop(&AreaUpgrades::ShowDailyPackShop));
    // The wait alone is not enough: with no packs left there is nothing to wait for and the note
    // is left out. The time is the value at this draw and does not count down by itself.
    if (u.DailyPacks > CDouble(0) && packWaits)
        note("Use next pack in: " + Conv::MsToGuiText(u.TimeLeftForDailyPack, true));
    // Use is hidden while a potion is active, so a second one cannot be spent from this line
    // without effect. Buy stays available for stocking up.
    AddInventoryLine(
        list, text(u.ResearchPotions, " x Research Potions"), kResearchPotion, "Research Potion",
        "You can get them if you do weekly quests, from lucky draws, or if you purchase them.\nYou "
        "can use research potions to double your research speed until you retire.",
        u.ResearchPotions > CDouble(0) && !u.ResearchPotionActive
            ? use(&::Upgrades::ResearchPotions, "You don't have any Research Potions!",
                  &::Upgrades::UseResearchPotion)
            : nullptr,
        shop(&AreaUpgrades::ShowResearchPotionShop));
    // Depends on the effect and not on the count, so it also appears when the last potion has been
    // used.
    if (u.ResearchPotionActive) note("Is active until you retire");
    AddInventoryLine(
        list, text(u.TrainingPotions, " x Training Potions"), kTrainingPotion, "Training Potion",
        "You can get them if you do weekly quests, from lucky draws, or if you purchase them.\nYou "
        "can use training potions to double your training speed until you retire.",
        u.TrainingPotions > CDouble(0) && !u.TrainingPotionActive
            ? use(&::Upgrades::TrainingPotions, "You don't have any Training Potions!",
                  &::Upgrades::UseTrainingPotion)
            : nullptr,
        shop(&AreaUpgrades::ShowTrainingPotionShop));
    // Follows the training line directly, as the same wording is used for both potions and only
    // the position tells them apart.
    if (u.TrainingPotionActive) note("Is active until you retire");
}
