// What a restaurant earns and pays: the sales step with its happiness and fame, the per-minute
// displays, salaries, maintenance and uniforms, the staff's experience from work, the salary charge
// and advertising.

#include "core/App.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/StaffTraining.h"
#include "model/progression/Cook.h"
#include "model/progression/Master.h"

void Restaurant::UpdateDuration(const CDouble& ms, Area& area, GameState& state, std::string* builder) {
    if (IsClosed) return;
    CDouble soldTotal = 0;
    CDouble balance = 0;
    // Master fame of 0 leaves the player's gain unchanged, and 100 doubles it.
    const CDouble fameBonus = (state.Master->Fame + 100) / 100;
    for (const std::shared_ptr<Recipe>& entry : Menu) {
        const CountValue sale = entry->UpdateDuration(ms, area, state);
        soldTotal += sale.Count;
        balance += sale.Value;
        // Besides skipping idle entries, this keeps the division by the sold count below from
        // dividing by 0.
        if (!(sale.Count > CDouble(0))) continue;
        const CDouble& sold = sale.Count;
        DishesSold += sold;
        // Happiness for all dishes of this sale. Food quality 1000 with ingredient quality and
        // freshness at 40 gives 0.052 per dish, so 0.52 for ten.
        const CDouble gain =
            (FoodQuality / 20000 + IngredientQuality / 40000 + IngredientFresshness / 40000) * sold;
        if (Happiness < CDouble(1)) Happiness = 1;
        Happiness += gain;
        // Fame per dish, with the count divided out again. Happiness already includes this sale,
        // so later entries in the menu earn slightly more. At happiness 5000 the example above
        // gives 0.0052 + 0.5 before the bonus.
        CDouble fame = ((gain / sold) * 0.1 + Happiness / 10000) * fameBonus;
        if (fame < CDouble(0.01)) fame = 0.01;
        if (state.Player) state.Player->Fame += fame * sold;
        state.Statistic->TotalDishesSold += sold;
        state.Statistic->TotalDishesSoldThisRun += sold;
        state.Statistic->WeeklySoldDishes += sold;
    }
    // The line is added even when nothing was sold. Both names are escaped so that markup
    // characters in them show as plain text.
    if (builder) {
        *builder += RichText::Escape(area.Name) + ": " + RichText::Escape(Name) + " sold " +
                    soldTotal.GuiText() + " dishes for a balance of " + balance.DollarText() + ".\n";
    }
    // Counted down after the menu has sold, so the boost stands for the whole step in which it
    // runs out. A closed restaurant returns before this point, and its campaign time stands still.
    if (AdBoost > CDouble(0)) {
        AdTimer -= ms;
        if (AdTimer <= CDouble(0)) {
            AdTimer = 0;
            AdBoost = 0;
        }
    }
}

CDouble Restaurant::RevenueMin() const {
    CDouble sum = 0;
    if (IsClosed) return sum;
    for (const std::shared_ptr<Recipe>& entry : Menu)
        sum += entry->RevenueMin();
    return sum;
}

CDouble Restaurant::IngrBalanceMin() const {
    CDouble sum = 0;
    if (IsClosed) return sum;
    for (const std::shared_ptr<Recipe>& entry : Menu)
        sum += entry->BalanceMin();
    return sum;
}

CDouble Restaurant::BalanceMin() const {
    // While closed the first term is 0 and the costs remain, so the result is then the running
    // loss.
    return IngrBalanceMin() - StaffSalary() - Maintenance();
}

CDouble Restaurant::StaffSalary() const {
    CDouble sum = 0;
    for (const std::shared_ptr<Cook>& cook : Staff->Cooks)
        sum += cook->Salary();
    for (const std::shared_ptr<Waiter>& waiter : Staff->Waiters)
        sum += waiter->Salary();
    return sum;
}

CDouble Restaurant::Maintenance() const {
    const CDouble employees = CDouble(static_cast<int64_t>(Staff->Cooks.size() + Staff->Waiters.size()));
    // The staff places count whether filled or not. Interior level 4 with 5 places gives 5 x 5 x 2
    // = 50 before BuyCostMulti, and the uniforms are added per employee.
    return (CDouble(1) + InteriorLevel) * PersonalSpace * 2 * App::BuyCostMulti +
           employees * UniformCost(::Uniform::None);
}

CDouble Restaurant::UniformCost(::Uniform uniform) const {
    // If the restaurant's own uniform is None as well, the switch falls to its default and the
    // cost is 0.
    if (uniform == ::Uniform::None) uniform = Uniform;
    double cost = 0;
    switch (uniform) {
        case ::Uniform::Basic:
            cost = 10;
            break;
        case ::Uniform::Short:
            cost = 20;
            break;
        case ::Uniform::Cosplay:
            cost = 30;
            break;
        case ::Uniform::Suit:
            cost = 50;
            break;
        default:  // Casual, and a value outside the enumeration
            break;
    }
    return CDouble(cost) * App::BuyCostMulti;
}

void Restaurant::IncreaseStaffExperience(const CDouble& salaryCap, const CDouble& minutes) {
    const bool capped = StaffTraining::IsCap(salaryCap);
    for (const std::shared_ptr<Waiter>& waiter : Staff->Waiters) {
        // Staff whose salary equals the cap already gain nothing.
        if (capped && !(waiter->Salary() < salaryCap)) continue;
        // The rate handed to MinutesBelowCap is a 5000th of the three stats: a sum of 250 gives
        // 0.05 per minute.
        const double perMinute =
            ((waiter->Charisma + waiter->Speed + waiter->Intelligence) / CDouble(5000)).Value();
        waiter->AddWorkExperience(StaffTraining::MinutesBelowCap(
            StaffTraining::kWaiterSalary, (waiter->TotalBaseStats() + waiter->Experience).Value(), perMinute,
            minutes, salaryCap));
    }
    for (const std::shared_ptr<Cook>& cook : Staff->Cooks) {
        if (capped && !(cook->Salary() < salaryCap)) continue;
        // The player draws no salary, so no cap stops the player's experience.
        const CDouble credited = cook->IsPlayer
                                     ? minutes
                                     : StaffTraining::MinutesBelowCap(
                                           StaffTraining::kCookSalary, cook->TotalStats().Value(),
                                           (cook->TotalStats() / CDouble(5000)).Value(), minutes, salaryCap);
        cook->AddWorkExperience(credited);
    }
}

Restaurant::CostsCharged Restaurant::ChargeCosts(const CDouble& minutes, const Area& area, GameState& state) {
    CostsCharged charged;
    // Salaries are charged before the experience is added, so a raise earned in these minutes is
    // first paid in the next charge. Half a minute at 100 per minute costs 50.
    charged.Salaries = StaffSalary() * minutes;
    CostStaff += charged.Salaries;
    state.Money -= charged.Salaries;
    IncreaseStaffExperience(area.SalaryCap, minutes);
    charged.Maintenance = Maintenance() * minutes;
    CostMaintenance += charged.Maintenance;
    state.Money -= charged.Maintenance;
    return charged;
}

void Restaurant::StartAdvertisment(const CDouble& cost, const CDouble& boost, const CDouble& duration) {
    CostMaintenance += cost;
    // Boost and time are overwritten, not added up: with 60000 ms left, a new campaign of 300000
    // ms runs for 300000 ms.
    AdBoost = boost;
    AdTimer = duration;
}
