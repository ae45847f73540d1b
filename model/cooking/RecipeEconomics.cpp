// The economic life of a dish on a restaurant's menu: preparation time, area fit, popularity, price,
// time per sale, rating, the sales tick and the per-minute displays. The restaurant's derived values
// (Restaurant::SetPriceVariables) are the inputs of every rule here.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/ScaledProduct.h"
#include "model/cooking/StaffTraining.h"
#include "model/cooking/Theme.h"
#include "model/progression/Fairy.h"
#include "model/progression/Upgrades.h"

namespace {

// The level of the theme research of `type` in the game's theme list; false when the list has none.
bool ThemeLevel(const GameState& state, Themes type, CDouble& level) {
    for (const std::shared_ptr<Theme>& theme : state.Themes) {
        if (!theme || theme->Type != type) continue;
        level = theme->Research ? theme->Research->Level : CDouble(0);
        return true;
    }
    return false;
}

// The weight term of the popularity: the last rule of the dish's theme row that holds.
double WeightTerm(Themes theme, double w) {
    double c = 0;
    if (theme == Themes::Dessert) {
        c = w / 500;
        if (w < 150) c = w / 600;
        if (w > 200) c = w / 750;
        if (w > 350) c = w / 1000;
        if (w > 500) c = w / 3000;
        if (w > 1000) c = 0;
    } else if (theme == Themes::Drink) {
        c = w / 800;
        if (w < 200) c = w / 4000;
        if (w > 500) c = w / 2000;
        if (w > 750) c = w / 3000;
        if (w > 1000) c = 0;
    } else {
        c = w / 1100;
        if (w < 300) c = w / 7000;
        if (w > 750) c = w / 2000;
        if (w > 1000) c = w / 4000;
        if (w > 2000) c = w / 5000;
    }
    return c;
}

// The mascot's factor of price and speed; 0 when the restaurant has no mascot that counts.
CDouble MascotFactor(const Restaurant& restaurant) {
    if (!restaurant.FairyMascot || !(restaurant.FairyMascot->MascotMulti > CDouble(0))) return 0;
    return restaurant.FairyMascot->MascotMulti;
}

// The divisor the working cooks give the time per sale; 0 without a working cook.
double CookDivisor(const CDouble& cookCount) {
    const double count = cookCount.Value();
    // Written so that a NaN gives no cook: std::clamp would hand it on to the conversion.
    const int k = count > 0 ? static_cast<int>(count < 10 ? count : 10.0) : 0;
    if (k == 0) return 0;
    double factor = 0.3 * k;
    if (k <= 1) {
        factor = 0.5 * k;
    } else if (k <= 3) {
        factor = 0.4 * k;
    } else if (k <= 5) {
        factor = 0.35 * k;
    }
    return 0.5 + factor;
}

constexpr double kLargest = std::numeric_limits<double>::max();
// The time per sale of a dish that never sells.
constexpr double kNever = std::numeric_limits<double>::infinity();

// A dish's time per sale is a ScaledProduct (model/cooking/ScaledProduct.h): plain steps in ordinary
// play, and no overflow on its way where its factors are huge together.

// A sale of `sold` dishes at `priceEach`, whose ingredients cost `costEach` a dish. A total stops at the
// largest double at the top of the number range (a price or a count there), and then the two totals no
// longer tell the balance: it is the balance of one dish times the dishes instead.
struct Sale {
    Sale(const CDouble& priceEach, const CDouble& costEach, const CDouble& sold)
        : revenue(priceEach * sold), cost(costEach * sold) {
        atTheTop = !(std::fabs(revenue.Value()) < kLargest && std::fabs(cost.Value()) < kLargest);
        balance = atTheTop ? (priceEach - costEach) * sold : revenue - cost;
    }
    // `account` after the sale: the cost taken first, then the revenue added, the game's own order of
    // booking, which the rounding of the money follows; at the top of the range plus the balance, since
    // taking a total there would lose what it held.
    CDouble Booked(const CDouble& account) const {
        return atTheTop ? account + balance : account - cost + revenue;
    }

    CDouble revenue;
    CDouble cost;
    CDouble balance;
    bool atTheTop = false;
};

}  // namespace

CDouble Recipe::PrepareTime() const {
    CDouble time = 2000;
    for (const auto& ingredient : *Ingredients)
        time += CDouble(20) + CDouble(3) * ingredient->WeightGram * ingredient->Count;
    const CDouble research = CDouble(5) * QualityResearch->Level - CDouble(3) * TotalSpeedResearchLevel();
    return research > CDouble(0) ? time + research : time;
}

CDouble Recipe::IngredientCost() const {
    CDouble cost = 0;
    for (const auto& ingredient : *Ingredients)
        cost += ingredient->TotalCost();
    return cost;
}

CDouble Recipe::QualityMulti() const {
    const CDouble level = QualityResearch->Level;
    if (level <= CDouble(100)) return 1;
    return (level + 20000) / 20000;
}

CDouble Recipe::BasePrice(const Area& area, const GameState& /*state*/) const {
    const Restaurant& restaurant = *area.Restaurant;
    const CDouble price = restaurant.AreaBasePrice * QualityMulti() * restaurant.SuitPriceMulti;
    return price < CDouble(0.5) ? CDouble(0.5) : price;
}

CDouble Recipe::GetAreaMulti(const GameState& /*state*/, const Area& area) const {
    CDouble m = 1;
    if (area.BattleTheme != Themes::None && area.BattleTheme != Theme) m *= CDouble(0.5);
    if (area.BattleTheme != Themes::None && area.BattleTheme == ThemeSecondary) m *= CDouble(1.2);

    CDouble f = 1;
    switch (area.Restaurant->Type) {
        case RestaurantType::FastFood:
            if (!(PrepareTime() <= CDouble(3000))) return m * CDouble(0.5);
            f = CDouble(1) + Taste() * 5 / 100;
            break;
        case RestaurantType::Healthy: {
            const bool plants =
                std::all_of(Ingredients->begin(), Ingredients->end(), [](const auto& ingredient) {
                    return ingredient->Category == IngredientCat::Fruit ||
                           ingredient->Category == IngredientCat::Veggy ||
                           ingredient->Category == IngredientCat::Spice;
                });
            return m * CDouble(plants ? 1.4 : 0.75);
        }
        case RestaurantType::Cafe:
            if (Theme != Themes::Drink && Theme != Themes::Dessert && ThemeSecondary != Themes::Drink &&
                ThemeSecondary != Themes::Dessert) {
                return m * CDouble(0.75);
            }
            f = CDouble(1) + Sweet() * 5 / 100;
            break;
        case RestaurantType::Spicy:
            f = CDouble(1) + (Spicy() - 5) * 5 / 100;
            break;
        default:
            return m;
    }
    if (f > CDouble(1.5)) f = 1.5;
    return m * f;
}

void Recipe::Reprice(Area& area, const GameState& state) {
    const CDouble combination = Combination();
    SetPopularity(state, area, false, combination);
    SetSellPrice(area, state, combination);
    SetSellTime(area, state);
}

CDouble Recipe::SetPopularity(const GameState& state, const Area& area, bool forRating) {
    return SetPopularity(state, area, forRating, Combination());
}

CDouble Recipe::SetPopularity(const GameState& state, const Area& area, bool forRating,
                              const CDouble& combination) {
    const Restaurant& restaurant = *area.Restaurant;
    const int64_t n = restaurant.Menu.empty() || forRating ? 1 : static_cast<int64_t>(restaurant.Menu.size());

    CDouble base = restaurant.DishCombiMulti;
    if (!forRating) base *= GetAreaMulti(state, area);
    base += combination / 200;

    const CDouble portions = CDouble(100 / n) + Taste() / 2;
    CDouble p = base * portions * CDouble(15 * n + 85) / 100 + CDouble(2) * CDouble(Ingredients->size()) - 8;

    CDouble w = TotalWeight().Rounded();
    if (w < CDouble(1)) w = 1;
    const CDouble c = WeightTerm(Theme, w.Value());

    CDouble b = CDouble(1) - (Bitter() - Sweet()) / 100;
    b = Check::MinMax(b, 0.5, 1);

    CDouble g = p * (CDouble(0.5) + c) * b;

    double h = 0.5;
    CDouble bonus = 0;
    if (!forRating) {
        if (Theme != Themes::None && Theme == area.BattleTheme) {
            h = 1;
            bonus = 10;
        } else if (area.BattleTheme == Themes::None) {
            h = 0.75;
        }
        if (area.BattleTheme != Themes::None && area.BattleTheme == ThemeSecondary) {
            h += 0.25;
            bonus += 5;
        }
    }

    CDouble mainLevel;
    if (ThemeLevel(state, Theme, mainLevel)) {
        CDouble t = Conv::ResearchMulti(mainLevel, h);
        CDouble secondaryLevel;
        if (ThemeLevel(state, ThemeSecondary, secondaryLevel))
            t += Conv::ResearchMulti(secondaryLevel, h) / 5;
        g = g * t + bonus;
    }

    const CDouble popularity = g * restaurant.IngredientsMulti * (CDouble(1) + restaurant.StarRating / 5);
    if (!forRating) Popularity = popularity;
    return popularity;
}

CDouble Recipe::SetSellPrice(const Area& area, const GameState& state) {
    return SetSellPrice(area, state, Combination());
}

CDouble Recipe::SetSellPrice(const Area& area, const GameState& state, const CDouble& combination) {
    const Restaurant& restaurant = *area.Restaurant;
    CDouble price = BasePrice(area, state) * (restaurant.StaffPriceMod * 0.9) + 1 + TotalQuality() / 10;
    const CDouble level = QualityResearch->Level;
    price *= level < CDouble(1000) ? CDouble(1) + level / 100 : CDouble(10) + level / 1000;
    price = price * App::IncomeMulti / App::BuyCostMulti;
    price *= CDouble(1) + combination / 200;
    price = price * Popularity / 60;
    price *= restaurant.WaiterMulti;
    price /= QualityMulti();
    price *= restaurant.ConfigPriceMulti;
    const CDouble lowest = IngredientCost() + 1;
    if (price < lowest) price = lowest;
    const CDouble mascot = MascotFactor(restaurant);
    if (mascot > CDouble(0)) price *= mascot;
    price *= state.Upgrades->PriceMultiplierCurrent;
    SellPrice = price;
    return price;
}

void Recipe::SetSellTime(Area& area, const GameState& state) {
    Restaurant& restaurant = *area.Restaurant;
    // Popularity divides the time: a dish nobody wants (0 or less) would otherwise sell at once, or
    // at the 50 ms floor. It does not sell.
    if (!(Popularity > CDouble(0))) {
        TotalSellTimeMs = kNever;
        return;
    }
    const bool noStaffSpeed = restaurant.StaffSpeedMod == CDouble(0);
    if (noStaffSpeed) Log::Error("Staff Sell Power = 0!");
    if (restaurant.CookPrepareTimeBoost < CDouble(2000)) restaurant.CookPrepareTimeBoost = 2000;
    const double cooks = CookDivisor(restaurant.CookCount);
    // A restaurant without staff speed or without a working cook never sells: its time is endless.
    if (noStaffSpeed || cooks == 0) {
        TotalSellTimeMs = kNever;
        return;
    }
    // Factors that are huge together (a price and the secrets that raised it, a popularity and its
    // taste) cancel in the time: a plain product would pass the largest double on its way and make a
    // dish that sells never sell.
    ScaledProduct t(400000 / restaurant.AreaPopulationMulti.Value());
    ScaledProduct dearer(SellPrice.Value());
    dearer /= BasePrice(area, state).Value();
    dearer /= App::IncomeMulti.Value();
    t *= dearer;
    t *= 100;
    t /= Popularity.Value();
    t /= (TotalSpeedResearchLevel() + 100 + Secrets / 2).Value();
    t *= 100;
    t /= restaurant.ConfigSpeedMulti.Value();
    t /= restaurant.WaiterMulti.Value();
    t /= restaurant.StaffSpeedMod.Value();
    t /= 1 + restaurant.StaffPriceMod.Value() * 0.1;
    const double ad = 1 + restaurant.AdBoost.Value() / 100;
    if (ad > 0) t /= ad;
    t /= cooks;
    t *= PrepareTime().Value();
    t /= restaurant.CookPrepareTimeBoost.Value();
    t /= 1 + 0.015 * area.index;
    const CDouble mascot = MascotFactor(restaurant);
    if (mascot > CDouble(0)) t /= mascot.Value();
    const double time = t.Value();
    TotalSellTimeMs = time < 50 ? 50 : time;
}

CDouble Recipe::Rating(bool defaultArea, const Area* area) {
    if (!App::State) return 0;
    return Rating(defaultArea, area, *App::State);
}

CDouble Recipe::Rating(bool defaultArea, const Area* area, const GameState& state) {
    const Area* rated = area ? area : state.Areas->CurrentArea.get();
    if (defaultArea) rated = state.Areas->AllAreas.empty() ? nullptr : state.Areas->AllAreas.front().get();
    std::unique_ptr<Area> blank;
    if (!rated) rated = (blank = std::make_unique<Area>()).get();  // a map without areas rates in a blank one
    const CDouble popularity = SetPopularity(state, *rated, defaultArea);
    const CDouble research =
        CDouble(0.7) * QualityResearch->Level + CDouble(1.3) * TotalSpeedResearchLevel() + Secrets / 2;
    return popularity / PrepareTime() * 2000 * (CDouble(1) + research * 0.003);
}

CountValue Recipe::UpdateDuration(const CDouble& ms, Area& area, GameState& state) {
    if (!IsSelling) return {};
    if (CurrentSellTime < CDouble(0)) CurrentSellTime = 0;
    CurrentSellTime += ms;
    // A time that is not finite never sells; testing that first keeps the tick of such a dish cheap,
    // since the two-decimal equality compares record texts for values that are not finite.
    if (!std::isfinite(TotalSellTimeMs.Value())) return {};
    if (TotalSellTimeMs == CDouble(10000)) SetSellTime(area, state);
    if (!(CurrentSellTime >= TotalSellTimeMs)) return {};

    // "Reached" includes a time equal at two decimals, whose quotient can floor to 0: that period
    // counts, or a dish whose time lies just above the gathered time would reset without ever selling.
    CDouble sold = (CurrentSellTime / TotalSellTimeMs).Floored();
    if (sold < CDouble(1)) sold = 1;
    TotalSales += sold;
    Restaurant& restaurant = *area.Restaurant;
    CDouble priceEach = SellPrice;
    if (restaurant.Uniform == ::Uniform::Cosplay && Random::Range(0, 100) > 90) priceEach *= CDouble(2);
    const Sale sale(priceEach, IngredientCost(), sold);
    Turnover += sale.revenue;
    state.Money = sale.Booked(state.Money);
    state.MoneySinceRetirement = sale.Booked(state.MoneySinceRetirement);
    state.Statistic->TotalIncome += sale.revenue;
    state.Statistic->TotalIncomeThisRun += sale.revenue;
    restaurant.CostIngredients += sale.cost;
    restaurant.Revenue += sale.revenue;
    // The rest of the last period is dropped: the next sale starts from nothing.
    CurrentSellTime = 0;
    return {sold, sale.balance};
}

CDouble Recipe::RevenueMin() const {
    return SellPrice / TotalSellTimeMs * 1000 * 60;
}

CDouble Recipe::BalanceMin() const {
    return (SellPrice - IngredientCost()) / TotalSellTimeMs * 1000 * 60;
}

float Recipe::Progress() const {
    return StaffTraining::Progress(CurrentSellTime, TotalSellTimeMs);
}

std::string Recipe::PercentText() const {
    return StaffTraining::PercentText(Progress());
}
