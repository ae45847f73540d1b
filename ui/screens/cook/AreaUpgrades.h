#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "engine/Node.h"
#include "engine/TextAlignment.h"
#include "ui/framework/Action.h"
#include "ui/framework/TabScreen.h"

class Upgrades;
struct Lookup;
enum class Consumable : int;
enum class UpgradeType : int;

// The upgrade shop: four tabs over the account-wide store. Permanent (AreaUpgradesPermanent.cpp) sells
// upgrades for cooking medals and Temporary money packs (AreaUpgradesItems.cpp); Consumable
// (AreaUpgradesItems.cpp) lists the player's items with their Use buttons and the Buy buttons of the
// fairy-dust shops, and Special sells the two lasting abilities for fairy dust (AreaUpgradesDust.cpp). Show
// asks for its rebuild (see TabScreen); the shop has no periodic refresh and is rebuilt after every tab
// click and purchase.
//
// Every list line is made from a row template and appended to a list: the tab's "AreaUpgrades" below
// "UpgradesArea", or the purchase-list dialog's (ShowUpgradeDialog). A line's button keeps what it buys.
class AreaUpgrades : public TabScreen<AreaUpgrades> {
public:
    // The shop's tabs.
    enum class UpgradeTab : int { Permanent = 0, Temporary = 1, Consumable = 2, Special = 3 };
    // The tab shown; kept across tab switches and scene reloads. The weekly quest's reward sets it to
    // Consumable before it opens the shop.
    static inline UpgradeTab Type = UpgradeTab::Permanent;

    // What an upgrade line's button buys: `count` steps of `type` for `cost` cooking medals (the price
    // when the line was built). `increase` ends the question ("by 5 %"); `closeDialog` closes the
    // purchase-list dialog after the purchase.
    struct UpgradeOffer {
        std::shared_ptr<::Upgrades> upgrades;
        UpgradeType type;
        CDouble count;
        CDouble cost;
        std::string increase;
        bool closeDialog = false;
    };
    // What a sale line's button buys: `item` for `price` fairy dust; `text` is the line's own.
    struct SaleOffer {
        std::shared_ptr<::Upgrades> upgrades;
        Consumable item;
        CDouble price;
        std::string text;
        bool closeDialog = false;
    };

    // The toast time of every notice of the shop, in seconds.
    static constexpr double ToastSeconds = 3.5;

    // The frame step: the base's step, then the rebuild when one was asked for.
    void StepScreen();
    void Build() { ShowUpgrades(); }
    // Draws the whole shop on the tab in Type: the tab buttons, the tab's list and the currency box.
    void ShowUpgrades();

    // --- the tab drawers; each empties the list "AreaUpgrades" below `upgradesArea` and appends ---
    void ShowPermanentOffers(const std::shared_ptr<::Upgrades>& upgrades, NodeRef upgradesArea);
    void ShowTemporaryOffers(const std::shared_ptr<::Upgrades>& upgrades, NodeRef upgradesArea);
    void ShowConsumableOffers(const std::shared_ptr<::Upgrades>& upgrades, NodeRef upgradesArea);
    void ShowSpecialOffers(const std::shared_ptr<::Upgrades>& upgrades, NodeRef upgradesArea);

    // --- the line builders; each returns the line (empty when its template is missing) ---
    // A value with a button that runs `buttonAction` (no button without one) and, when `moText` is not
    // empty, a tooltip on the value's name.
    NodeRef AddPermanentLine(NodeRef area, const std::string& textLeft, const std::string& textRight,
                             const std::string& moHeader, const std::string& moText, Action buttonAction);
    // A line that buys `count` steps of `type` for cooking medals, named `infoText` (the upgrade's name
    // when empty) beside `levelText`, with the picture at `image` when given. A count of 0 or the type
    // None make an information line without a button. Rounds the player's cooking medals to a whole
    // number, as every line that shows a medal price does.
    NodeRef AddUpgradeLine(const std::shared_ptr<::Upgrades>& upgrades, NodeRef area, UpgradeType type,
                           const CDouble& count, const std::string& infoText, const std::string& levelText,
                           bool isPercent, const std::string& image, bool closeDialog);
    // The Permanent tab's one-step line: "NAME:" with the current value, the name's tooltip, and
    // "Upgrade for " (or "Buy for" the second theme) on its button.
    NodeRef AddSingleUpgradeLine(const std::shared_ptr<::Upgrades>& upgrades, NodeRef scrollArea,
                                 UpgradeType type, const CDouble& upgradeCount,
                                 const std::string& currentCount);
    // A line of text `height` high; a tooltip on the left text when `mouseOverText` is not empty.
    NodeRef AddTextLine(NodeRef area, const std::string& textLeft, const std::string& textRight,
                        const std::string& mouseOverHeader, const std::string& mouseOverText, float height,
                        bool bold, TextAlignment textAlignment);
    // An empty line `height` high.
    NodeRef AddSpacer(NodeRef area, float height);
    // The price-multiplier line: the multiplier in use between 1 and the bought maximum, typed (taken
    // when the edit ends) or chosen on the slider.
    NodeRef AddSliderine(NodeRef scrollArea, const std::shared_ptr<::Upgrades>& upgrades,
                         const std::string& text, const std::string& mouseover);
    // An inventory line: Use runs `useAction` and Buy `buyAction`; each button only when given.
    NodeRef AddInventoryLine(NodeRef area, const std::string& infoText, const std::string& image,
                             const std::string& moHeader, const std::string& moText, Action useAction,
                             Action buyAction);
    // A sale line: `itemid` for `cost` fairy dust. Rounds the player's cooking medals like an upgrade line.
    NodeRef AddConsumableLine(const std::shared_ptr<::Upgrades>& upgrades, NodeRef area, Consumable itemid,
                              const CDouble& cost, const std::string& infoText, const std::string& image,
                              const std::string& moHeader, const std::string& moText, bool closeDialog);

    // Opens the purchase-list dialog "DialogBuyUpgrade" headed `headerText` and returns its emptied list.
    NodeRef ShowUpgradeDialog(const std::string& headerText);

    // --- purchases ---
    // An upgrade line's button: the question with its price, or the refusal when the medals do not cover
    // the price.
    void RequestUpgrade(const UpgradeOffer& offer);
    // "Yes" in that question: buys the upgrade, redraws the shop and rebuilds the game; refused with the
    // same toast, changing nothing, when the medals no longer cover it.
    void ConfirmUpgrade(const UpgradeOffer& offer);
    // A sale line's button: rounds the fairy dust and the price, then asks, or refuses with a toast when
    // the dust does not cover the price.
    void RequestFairyDustItem(SaleOffer offer);
    // "Yes" in that question: buys the item and redraws the shop; refused with the toast when the dust no
    // longer covers the price.
    void BuyFairyDustItem(const SaleOffer& offer);
    // The refusal of a fairy-dust purchase.
    static std::string NotEnoughDustText(const CDouble& price);

    // --- the six fairy-dust shops of the Consumable tab's Buy buttons (AreaUpgradesDust.cpp) ---
    void ShowTokenShop(const std::shared_ptr<::Upgrades>& upgrades);
    void ShowMedalShop(const std::shared_ptr<::Upgrades>& upgrades);
    void ShowLuckyDrawShop(const std::shared_ptr<::Upgrades>& upgrades);
    void ShowDailyPackShop(const std::shared_ptr<::Upgrades>& upgrades);
    void ShowResearchPotionShop(const std::shared_ptr<::Upgrades>& upgrades);
    void ShowTrainingPotionShop(const std::shared_ptr<::Upgrades>& upgrades);

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double) override { StepScreen(); }

private:
    // A line from the template "Prefabs/" + `name` below `area`, sized `width` x `height`.
    NodeRef AddLine(const std::string& name, NodeRef area, float width, float height);
    // The step dialog of a value line of the Permanent tab.
    void ShowStepDialog(const std::shared_ptr<::Upgrades>& upgrades, UpgradeType type,
                        const std::string& header);
};
