// The upgrade shop's frame: the tabs, the currency box, the list lines every tab is built from, the
// purchase-list dialog, and buying an upgrade with cooking medals.
#include "ui/screens/cook/AreaUpgrades.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/Actions.h"
#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneLint.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "model/progression/Consumable.h"
#include "model/progression/UpgradeType.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"

namespace {

// The width the shop's lines are made with; the lists stretch them to their own width.
constexpr float kLineWidth = 530;
// The height of lines that offer or list an upgrade; text lines and spacers are given their own.
constexpr float kLineHeight = 35;

// A tab button: the tab it shows and its tooltip.
struct TabButton {
    // The node name of the tab button below "UpgradesArea"; the lint path of its label is built
    // from it as well.
    const char* name;
    // Stored in Type on a click, and compared with Type to mark the open tab.
    AreaUpgrades::UpgradeTab tab;
    const char* header;
    const char* text;
};
// ShowUpgrades binds and marks the tabs from this table and SceneLookups checks the same names, so
// both follow a changed entry. A new tab also needs its case in the switch of ShowUpgrades.
const TabButton kTabs[] = {
    {"BtnPermanent", AreaUpgrades::UpgradeTab::Permanent, "Permanent",
     "The upgrades you can buy here are permanent. This means even if you start out new as a pupil, you will "
     "still have them."},
    {"BtnTemporary", AreaUpgrades::UpgradeTab::Temporary, "Temporary",
     "The upgrades you can buy here are temporary. You will lose them if you start out as a pupil or if they "
     "are timed, the time runs out."},
    {"BtnConsumable", AreaUpgrades::UpgradeTab::Consumable, "Consumables",
     "Here you can see mostly items you can use up for various boosts."},
    {"BtnSpecial", AreaUpgrades::UpgradeTab::Special, "Special",
     "Here you can see mostly special items. Mostly permanent and one time offers."},
};

// Used at both points where medals can fall short: before the question is asked and when the
// confirmed purchase fails.
const char* const kNotEnoughMedals = "Do don't have enough cooking medals!";

// Takes its text by value and changes that copy. The lambda's parameter is an unsigned char
// because tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// This helper and the next two pass over a name that is not found, so a line whose template lacks
// a part is still filled as far as it goes.
void SetText(const NodeRef& root, const std::string& name, const std::string& text) {
    if (Ref<Text> widget = UiHelper::GetText(root, name)) widget->SetText(text);
}

void SetActive(const NodeRef& root, const std::string& name, bool active) {
    if (NodeRef node = UiHelper::GetChildObject(root, name)) node->SetActive(active);
}

Ref<RectTransform> RectOf(const NodeRef& root, const std::string& name) {
    NodeRef node = UiHelper::GetChildObject(root, name);
    return node ? node->Rect() : Ref<RectTransform>();
}

// Shows the picture at `path` in the image `name` of `line`, which is active only with a picture.
void ShowImage(const NodeRef& line, const std::string& name, const std::string& path) {
    NodeRef image = UiHelper::GetChildObject(line, name);
    if (!image) return;
    // Hiding the image for an empty path keeps the template's own picture from showing on lines
    // that have none.
    image->SetActive(!path.empty());
    if (!path.empty()) UiHelper::SetSprite(image->Get<Image>(), path);
}

}  // namespace

// Draws only when a show was asked for; unlike the trainings there is no timed refresh, so a
// changed balance appears at the next ShowUpgrades. The base's step runs first.
void AreaUpgrades::StepScreen() {
    UiBase::StepScreen();
    if (show) {
        ShowUpgrades();
        show = false;
    }
}

// Redraws the whole shop for the static Type: tab marks, the offers of that tab, then the currency
// box. Tab clicks and finished purchases both come back here.
void AreaUpgrades::ShowUpgrades() {
    std::shared_ptr<GameState> state = App::State;
    NodeRef upgradesArea = UiHelper::GetChildObject(Canvas, "UpgradesArea");
    if (!state || !state->Upgrades || !upgradesArea) return;
    // A shared pointer of its own, handed on to the offers, so the upgrades object outlives the
    // handlers that refer to it.
    const std::shared_ptr<::Upgrades> upgrades = state->Upgrades;
    upgradesArea->SetActive(true);

    Ref<AreaUpgrades> self(this);
    for (const TabButton& entry : kTabs) {
        const UpgradeTab tab = entry.tab;
        Ref<Button> button = UiHelper::GetButton(upgradesArea, entry.name, [self, tab] {
            if (!self) return;
            // Type must be set before the redraw, which reads it for the marks and for the choice
            // of offers.
            Type = tab;
            self->ShowUpgrades();
        });
        if (!button) continue;
        SetMouseOver(button->GetNode(), entry.header, entry.text, 190, 145);
        UiHelper::SetButtonSelected(button, Type == tab);
        // The light look needs the dark label back once another tab took the white one.
        if (Type != tab) {
            // The colour is written as channels from 0 to 255 and divided into the range 0 to 1
            // that Color takes: 0x4A is 74, and 74 / 255 is about 0.29.
            if (Ref<Text> label = UiHelper::GetText(button->GetNode(), "Text"))
                label->SetColor({0x4A / 255.0f, 0x34 / 255.0f, 0x26 / 255.0f, 1});
        }
    }

    switch (Type) {
        case UpgradeTab::Permanent:
            ShowPermanentOffers(upgrades, upgradesArea);
            break;
        case UpgradeTab::Temporary:
            ShowTemporaryOffers(upgrades, upgradesArea);
            break;
        case UpgradeTab::Consumable:
            ShowConsumableOffers(upgrades, upgradesArea);
            break;
        case UpgradeTab::Special:
            ShowSpecialOffers(upgrades, upgradesArea);
            break;
    }

    // One flag decides the icon, the caption, the amount and the tooltip, so the four cannot
    // disagree. The permanent and temporary tabs are paid in medals, the other two in fairy dust.
    const bool medals = Type == UpgradeTab::Permanent || Type == UpgradeTab::Temporary;
    UiHelper::SetSprite(UiHelper::GetImage(upgradesArea, "ImageCurrency"),
                        medals ? "Images/Ui/cooking_medal" : "Images/Ui/fairy_dust");
    SetText(upgradesArea, "Currency", medals ? "Your Cooking Medals" : "Your Fairy Dust");
    // Read after the offers are built: AddUpgradeLine rounds the medal balance, so a tab that uses
    // it gets the rounded figure shown here.
    SetText(upgradesArea, "CurrencyValue",
            medals ? upgrades->CookingMedals.GuiText() : upgrades->FairyDust.GuiText());
    // Both currencies share the node "Currency", so its tooltip is set again at every draw to
    // match the open tab.
    if (medals) {
        SetMouseOver(UiHelper::GetChildObject(upgradesArea, "Currency"), "Cooking Medals",
                     "You can buy upgrades with cooking medals. You can earn cooking medals from winning "
                     "challenges against other cooks, or buy them with fairy dust.",
                     -20, 80);
    } else {
        SetMouseOver(
            UiHelper::GetChildObject(upgradesArea, "Currency"), "Fairy Dust",
            "Fairy dust pays for the consumable items and the special offers. Your fairies bring it: feed "
            "them the dishes they want, then open their Magic Bag on the Magic tab.",
            -20, 80);
    }
}

// The base of all the shop's lines: makes a copy of the named template below `area`. Without the
// template or the area it returns an empty reference, which every caller here tests before filling
// the line.
NodeRef AreaUpgrades::AddLine(const std::string& name, NodeRef area, float width, float height) {
    std::shared_ptr<const Template> row = UiHelper::TemplateFromRes(name);
    if (!row || !area) return {};
    NodeRef line = row->Instantiate(area);
    if (Ref<RectTransform> rect = line->Rect()) {
        // Position and scale are put back to neutral after the parent is set, so the line starts
        // from known values whatever the template carried.
        rect->SetLocalPosition({0, 0, 0});
        rect->SetLocalScale({1, 1, 1});
        UiHelper::SetSize(rect, {width, height});
    }
    return line;
}

// Builds a line that shows a state instead of a price: the cost and the large button are hidden,
// and the small button appears only when an action is given.
NodeRef AreaUpgrades::AddPermanentLine(NodeRef area, const std::string& textLeft,
                                       const std::string& textRight, const std::string& moHeader,
                                       const std::string& moText, Action buttonAction) {
    NodeRef line = AddLine("UpgradeLine", area, kLineWidth, kLineHeight);
    if (!line) return line;
    SetActive(line, "ImageLeft", false);
    SetText(line, "TextName", textLeft);
    SetText(line, "TextLevel", textRight);
    SetActive(line, "TextCost", false);
    SetActive(line, "BtnUpgrade", false);
    // Noted before the action is moved into the button; afterwards the moved-from function could
    // no longer be relied on to tell whether it held one.
    const bool hasAction = static_cast<bool>(buttonAction);
    if (Ref<Button> small = UiHelper::GetButton(line, "BtnUpgradeSmall", std::move(buttonAction)))
        small->GetNode()->SetActive(hasAction);
    if (!moText.empty()) SetMouseOver(UiHelper::GetChildObject(line, "TextName"), moHeader, moText, 40, 80);
    return line;
}

// Builds a line with a price and an Upgrade button, and packs what the purchase needs into an
// UpgradeOffer that the button's handler carries.
NodeRef AreaUpgrades::AddUpgradeLine(const std::shared_ptr<::Upgrades>& upgrades, NodeRef area,
                                     UpgradeType type, const CDouble& count, const std::string& infoText,
                                     const std::string& levelText, bool isPercent, const std::string& image,
                                     bool closeDialog) {
    NodeRef line = AddLine("UpgradeLine", area, kLineWidth, kLineHeight);
    // Without upgrades the bare line is returned, not an empty reference, and none of its texts
    // are set.
    if (!line || !upgrades) return line;
    // Saved balances may hold fractions (older pack rewards); the shop deals in whole medals.
    upgrades->CookingMedals.Round();

    SetText(line, "TextName", infoText.empty() ? upgrades->GetName(type) : infoText);
    ShowImage(line, "ImageLeft", image);
    if (!image.empty()) UiHelper::AddTransform(UiHelper::GetChildObject(line, "TextName"), 50, 0, 100, 30);
    SetText(line, "TextLevel", levelText);
    // Without a level the name takes its room.
    SetActive(line, "TextLevel", !levelText.empty());
    if (levelText.empty()) UiHelper::SetSize(RectOf(line, "TextName"), {300, 38});

    // The cost is worked out for the count turned into an int, while the offer keeps the count as
    // it was given. The increase text starts empty and is filled in below.
    UpgradeOffer offer{
        upgrades, type, count, upgrades->GetUpgradeCost(type, CDouble(count.ToInt(false))), "", closeDialog};
    SetText(line, "TextCost", "x " + offer.cost.GuiText());
    // For this type the count is a time in milliseconds and is written as a duration. Others print
    // the number: a count shown as "5" gives " by 5 %" when isPercent is set and " by 5" when not.
    if (type == UpgradeType::AdBoostDuration) {
        offer.increase = " by " + Conv::MsToGuiText(count, false);
    } else {
        offer.increase = " by " + count.GuiText() + (isPercent ? " %" : "");
    }

    Ref<AreaUpgrades> self(this);
    // The handler copies the offer, so the increase text must be complete by this line; a later
    // change to `offer` would not reach the question.
    Ref<Button> button = UiHelper::GetButton(line, "BtnUpgrade", [self, offer] {
        if (self) self->RequestUpgrade(offer);
    });
    // With a count of zero or no type there is nothing to buy, and the line remains as plain
    // information.
    if (button) button->GetNode()->SetActive(!(count == CDouble(0)) && type != UpgradeType::None);
    return line;
}

// A line for the purchase dialog: the upgrade's own name and description, no picture and no
// percent sign. The final `true` makes a successful purchase close the dialog.
NodeRef AreaUpgrades::AddSingleUpgradeLine(const std::shared_ptr<::Upgrades>& upgrades, NodeRef scrollArea,
                                           UpgradeType type, const CDouble& upgradeCount,
                                           const std::string& currentCount) {
    if (!upgrades) return {};
    NodeRef line = AddUpgradeLine(upgrades, std::move(scrollArea), type, upgradeCount,
                                  upgrades->GetName(type) + ":", currentCount, false, "", true);
    if (!line) return line;
    // Changes only the label of the button that AddUpgradeLine has already bound to the offer.
    if (Ref<Button> button = UiHelper::GetButton(line, "BtnUpgrade"))
        SetText(button->GetNode(), "Text", type == UpgradeType::SecondTheme ? "Buy for" : "Upgrade for ");
    SetMouseOver(UiHelper::GetChildObject(line, "TextName"), upgrades->GetName(type),
                 upgrades->GetDescription(type), 40, 80);
    return line;
}

// Reuses the upgrade line's template for headings and notes by clearing its background and hiding
// the picture and the Upgrade button.
NodeRef AreaUpgrades::AddTextLine(NodeRef area, const std::string& textLeft, const std::string& textRight,
                                  const std::string& mouseOverHeader, const std::string& mouseOverText,
                                  float height, bool bold, TextAlignment textAlignment) {
    NodeRef line = AddLine("UpgradeLine", area, kLineWidth, height);
    if (!line) return line;
    // A text line reads as a heading or a note on the list, not as an empty row.
    if (Ref<Image> background = line->Get<Image>()) background->SetColor({0, 0, 0, 0});
    UiHelper::SetSize(RectOf(line, "TextName"), {kLineWidth, height});
    // Both labels get the same alignment. Bold is only ever switched on here, so without the flag
    // the template's weight stays.
    for (const char* name : {"TextName", "TextLevel"}) {
        if (Ref<Text> text = UiHelper::GetText(line, name)) {
            text->SetAlignment(textAlignment);
            if (bold) text->SetBold(true);
        }
    }
    SetText(line, "TextName", textLeft);
    SetText(line, "TextLevel", textRight);
    SetActive(line, "TextLevel", !textRight.empty());
    if (!mouseOverText.empty())
        SetMouseOver(UiHelper::GetChildObject(line, "TextName"), mouseOverHeader, mouseOverText, -20, 80);
    SetActive(line, "ImageLeft", false);
    SetActive(line, "BtnUpgrade", false);
    return line;
}

// An empty text line of the given height; with no text, the weight and the alignment passed on
// have no visible effect.
NodeRef AreaUpgrades::AddSpacer(NodeRef area, float height) {
    return AddTextLine(std::move(area), "", "", "", "", height, true, TextAlignment::UpperLeft);
}

// Opens the purchase dialog with an emptied list and returns that list for the caller to fill. If
// the dialog is not found the result is empty, which AddLine accepts by making no line.
NodeRef AreaUpgrades::ShowUpgradeDialog(const std::string& headerText) {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogBuyUpgrade");
    if (!dialog) return {};
    dialog->SetActive(true);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    NodeRef list = UiHelper::GetChildObject(dialog, "AreaUpgrades");
    // Emptied at each opening, or the offers of the shop opened before would stay above the new
    // ones.
    DestroyChildElements(list);
    // Every showing names its own shop: a header left from the shop opened before would name the wrong one.
    SetText(UiHelper::GetChildObject(dialog, "Header"), "Text", headerText);
    return list;
}

// Asks before buying and changes nothing itself; the purchase happens in ConfirmUpgrade once the
// player agrees.
void AreaUpgrades::RequestUpgrade(const UpgradeOffer& offer) {
    if (!offer.upgrades) return;
    const ::Upgrades& upgrades = *offer.upgrades;
    // Only a cost above the balance is refused, so the last medals may be spent to the full.
    if (offer.cost > upgrades.CookingMedals) {
        ShowToast(kNotEnoughMedals, nullptr, ToastSeconds);
        return;
    }
    std::string question;
    // These types hand out money, so the question names the amount received and not a rise of the
    // upgrade.
    if (offer.type == UpgradeType::Dollars1Hour || offer.type == UpgradeType::Dollars3Hours ||
        offer.type == UpgradeType::Dollars8Hours) {
        question = "Do you want to receive " + offer.count.DollarText();
    } else {
        question = "Do you want to upgrade " + Lower(upgrades.GetName(offer.type)) + offer.increase;
    }
    question +=
        " for " + offer.cost.GuiText() + (offer.cost > CDouble(1) ? " cooking medals?" : " cooking medal?");
    // The warning covers a rest of three medals or fewer: with 10 medals a cost of 7 leaves 3 and
    // warns, a cost of 6 leaves 4 and does not.
    const CDouble left = (upgrades.CookingMedals - offer.cost).Rounded();
    if (left <= CDouble(3)) {
        question += "\n\nWarning, after this purchase you would only have " + left.GuiText() +
                    " left!\nYou might want to save a few for challenger battles.";
    }
    Ref<AreaUpgrades> self(this);
    ShowDialog(
        "Upgrade", question,
        [self, offer] {
            // The offer is copied into the dialog's handler, so the type and count confirmed are
            // those the question named, even if the shop was redrawn meanwhile.
            if (self) self->ConfirmUpgrade(offer);
        },
        "Yes");
}

// Runs after the player's Yes. Upgrade decides again whether the purchase goes through, and its
// result alone separates the two endings.
void AreaUpgrades::ConfirmUpgrade(const UpgradeOffer& offer) {
    if (!offer.upgrades) return;
    // The medals may have gone elsewhere while the question was open: then nothing is bought, and the
    // player is told so instead of seeing the shop redrawn as after a purchase.
    if (!offer.upgrades->Upgrade(offer.type, offer.count)) {
        ShowToast(kNotEnoughMedals, nullptr, ToastSeconds);
        return;
    }
    // Everything from here on follows a successful purchase only: the shop is redrawn, the income
    // multiplier is worked out again, the state is initialised and the main UI is told to do the
    // same.
    ShowUpgrades();
    App::UpdateIncomeMulti();
    if (App::State) App::State->Init();
    UiMain::NextAction = Actions::Init;
    // Reached only when something was bought, so a failed purchase leaves the dialog open. Offers
    // made without closeDialog leave it open after a success too.
    if (offer.closeDialog) SetActive(Canvas, "DialogBuyUpgrade", false);
}

// Covers the names in the main scene; parts of a line such as "TextCost" belong to the
// "UpgradeLine" template and are not listed.
std::vector<::Lookup> AreaUpgrades::SceneLookups() {
    const std::string area = "Canvas/UpgradesArea";
    std::vector<::Lookup> lookups;
    lookups.push_back({"Canvas", "UpgradesArea", "AreaUpgrades", ""});
    for (const TabButton& entry : kTabs) {
        lookups.push_back({area, entry.name, "MouseOver", ""});
        // The label is searched inside the tab's own node, so each tab adds a path of its own, for
        // example "Canvas/UpgradesArea/BtnSpecial" with the name "Text".
        lookups.push_back({area + "/" + entry.name, "Text", "Text", ""});
    }
    lookups.push_back({area, "ImageCurrency", "Image", ""});
    lookups.push_back({area, "Currency", "MouseOver", ""});
    lookups.push_back({area, "CurrencyValue", "Text", ""});
    lookups.push_back({area, "AreaUpgrades", "VerticalLayout", ""});
    const std::string dialog = "Canvas/DialogBuyUpgrade";
    lookups.push_back({"Canvas", "DialogBuyUpgrade", "", ""});
    lookups.push_back({dialog, "BtnBack", "Button", ""});
    // The name "AreaUpgrades" exists both in the shop and in the dialog, so it is listed once
    // under each parent.
    lookups.push_back({dialog, "AreaUpgrades", "VerticalLayout", ""});
    lookups.push_back({dialog, "Header", "", ""});
    lookups.push_back({dialog + "/Header", "Text", "Text", ""});
    return lookups;
}
