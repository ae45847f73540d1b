// A restaurant sells and pays: the sales step in short and long steps, happiness and fame, the report
// line, advertising, the per-minute displays, salaries, maintenance, uniforms, the staff's experience
// and the salary charge.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "model/progression/Master.h"
#include "tests/model/cooking/RestaurantFixture.h"
#include "tests/support/ShownText.h"

namespace {

using namespace restaurant_fixture;

// Lets restaurants sell over time and charges their running costs, following each amount into
// state.Money, the statistics and the restaurant's own books. UpdateDuration handles sales,
// happiness, fame, the report and the advert, while ChargeCosts takes salaries and maintenance and
// credits the staff's experience. Staffed builds a restaurant through the real pricing, for
// comparing two equal ones. ServeTimed overwrites price and time after adding a dish, so that the
// expected numbers can be worked out by hand.
class RestaurantSalesTest : public RestaurantFixture {
protected:
    // A working restaurant: two cooks and three waiters, three dishes of different tastes, priced.
    void Staffed(Area& target) {
        // Works on the area passed in and not on the fixture's own, so that two areas can get the
        // same restaurant.
        Restaurant& r = *target.Restaurant;
        r.Staff->Cooks = {StaffCook(101, 60), StaffCook(102, 90)};
        r.Staff->Waiters = {StaffWaiter(1, 30), StaffWaiter(2, 45), StaffWaiter(3, 20)};
        r.Menu.clear();
        r.AddRecipe(*PlainDish("Stew", 1, Themes::Egg, 30));
        r.AddRecipe(*PlainDish("Soup", 2, Themes::Egg, 55, Ingredients::Tomato));
        r.AddRecipe(*PlainDish("Pudding", 3, Themes::Dessert, 12, Ingredients::Lemon));
        // Comes after the staff and the menu are in place, because quality and prices are derived
        // from them.
        r.SetFoodQuality();
        r.SetPriceVariables(target, state);
    }

    // A selling dish of price 10 (ingredients 8) that sells every `ms` milliseconds.
    void ServeTimed(double ms, int32_t id = 1) {
        auto dish = PlainDish("Stew", id);
        restaurant.AddRecipe(*dish);
        // The values go on the entry, since AddRecipe made a copy. The last entry is the new one
        // as long as the id is not yet on the menu, which is why a second dish needs another id.
        Recipe& entry = *restaurant.Menu.back();
        entry.IsSelling = true;
        // With ingredients at 8, each sale earns 2.
        entry.SellPrice = 10;
        entry.TotalSellTimeMs = ms;
    }
};

// The whole-period rule: a sale happens when the gathered time reaches the time per sale, sells every
// whole period at once and drops the rest. An hour in 50 ms steps therefore books one dish every
// ceil(T / 50) steps, and an hour in one step floor(3600000 / T) dishes.
TEST_F(RestaurantSalesTest, AnHourInShortStepsAndInOneStepBooksWhatTheWholePeriodRuleGives) {
    auto twin = std::make_shared<Area>();
    // Name, index and theme are copied so that nothing about the area makes the twin's prices or
    // times differ.
    twin->Name = area->Name;
    twin->index = area->index;
    twin->BattleTheme = area->BattleTheme;
    twin->IsPlayerProperty = true;
    state.Areas->AllAreas.push_back(twin);
    Staffed(*area);
    Staffed(*twin);

    double stepsProfit = 0;
    double longProfit = 0;
    double stepsDishes = 0;
    double longDishes = 0;
    // If every time per sale happened to divide evenly, both ways of stepping would agree and the
    // test would prove nothing. This notes whether at least one dish tells them apart.
    bool remainderDropped = false;
    for (size_t i = 0; i < restaurant.Menu.size(); ++i) {
        const Recipe& entry = *restaurant.Menu[i];
        const double t = entry.TotalSellTimeMs.Value();
        // Exact equality is wanted: the two restaurants may differ in how time is fed to them and
        // in nothing else.
        ASSERT_EQ(t, twin->Restaurant->Menu[i]->TotalSellTimeMs.Value());
        ASSERT_GT(t, 100) << entry.Name;
        ASSERT_LT(t, 600000) << entry.Name;
        const double each = (entry.SellPrice - entry.IngredientCost()).Value();
        // 72000 steps of 50 ms make the hour. A time of 120 ms, for example, is reached on the
        // third step, so it gives 72000 / 3 = 24000 dishes, while one long step gives 3600000 /
        // 120 = 30000.
        const double inSteps = std::floor(72000 / std::ceil(t / 50));
        const double inOne = std::floor(3600000 / t);
        remainderDropped = remainderDropped || inSteps != inOne;
        stepsDishes += inSteps;
        longDishes += inOne;
        stepsProfit += inSteps * each;
        longProfit += inOne * each;
    }
    ASSERT_TRUE(remainderDropped) << "the fixture should show the dropped remainders";

    // Both restaurants pay into the same money, so each share is a difference: the first against
    // this value, the second with the first share taken off.
    const CDouble start = state.Money;
    for (int step = 0; step < 72000; ++step)
        restaurant.UpdateDuration(50, *area, state, nullptr);
    const double afterSteps = (state.Money - start).Value();
    twin->Restaurant->UpdateDuration(Conv::OneHourMs, *twin, state, nullptr);
    const double afterOne = (state.Money - start).Value() - afterSteps;

    // Up to 72000 small additions leave a rounding error, hence a tolerance relative to the sum.
    // Money grows by sales less ingredients and nothing else: salaries and maintenance are not
    // part of UpdateDuration.
    EXPECT_NEAR(afterSteps, stepsProfit, 1e-9 * stepsProfit);
    EXPECT_NEAR(afterOne, longProfit, 1e-9 * longProfit);
    EXPECT_EQ(restaurant.DishesSold, stepsDishes);
    EXPECT_EQ(twin->Restaurant->DishesSold, longDishes);
    EXPECT_NEAR((restaurant.Revenue - restaurant.CostIngredients).Value(), stepsProfit, 1e-9 * stepsProfit);
    // The statistics belong to the player and not to a restaurant, so they hold the dishes of
    // both.
    EXPECT_EQ(state.Statistic->TotalDishesSold, stepsDishes + longDishes);
    EXPECT_EQ(state.Statistic->WeeklySoldDishes, stepsDishes + longDishes);
    for (const auto& entry : twin->Restaurant->Menu)
        EXPECT_EQ(entry->CurrentSellTime, 0) << "a long step drops the rest of its last period";
}

TEST_F(RestaurantSalesTest, SalesRaiseHappinessAndThePlayersFame) {
    // The gain per dish, 0.102, counts a tenth toward fame, together with the new happiness /
    // 10000. Master fame 50 multiplies by 1.5, and three dishes by 3, which gives about 0.0465 in
    // the first case. In the last case happiness is raised to 1 and would yield 0.0001 a dish, so
    // the minimum of 0.01 applies and gives 0.03.
    const struct {
        const char* name;
        double happiness, food, quality, masterFame;
        double happinessAfter, fameAfter;
    } cases[] = {
        // gain = (2000 / 20000 + 40 / 40000 + 40 / 40000) x 3 = 0.306, from happiness raised to 1.
        {"first dishes", 0, 2000, 40, 50, 1.306, (0.102 * 0.1 + 1.306 / 10000) * 1.5 * 3},
        {"a happy restaurant", 50000, 2000, 40, 0, 50000.306, (0.102 * 0.1 + 50000.306 / 10000) * 3},
        {"the fame per dish is at least 0.01", 0, 0, 0, 0, 1, 0.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restaurant.Menu.clear();
        ServeTimed(400);
        restaurant.Happiness = c.happiness;
        restaurant.FoodQuality = c.food;
        restaurant.IngredientQuality = c.quality;
        restaurant.IngredientFresshness = c.quality;
        // Reset for each case, unlike the player's statistics, which run on and reach 9 after
        // three cases of 3 dishes.
        restaurant.DishesSold = 0;
        state.Master->Fame = c.masterFame;
        state.Player->Fame = 0;
        // 1200 ms hold exactly three periods of 400 ms, so one call books three sales.
        restaurant.UpdateDuration(1200, *area, state, nullptr);
        EXPECT_EQ(restaurant.DishesSold, 3);
        EXPECT_NEAR(restaurant.Happiness.Value(), c.happinessAfter, 1e-9);
        EXPECT_NEAR(state.Player->Fame.Value(), c.fameAfter, 1e-9);
    }
    EXPECT_EQ(state.Statistic->TotalDishesSold, 9);
    EXPECT_EQ(state.Statistic->TotalDishesSoldThisRun, 9);
    EXPECT_EQ(state.Statistic->WeeklySoldDishes, 9);
}

TEST_F(RestaurantSalesTest, ReportLineAndAdvertisingCountdown) {
    // Three sales at a profit of 2 make the balance of 6. The advert loses the length of the tick
    // whether or not anything is sold, and its boost goes to 0 together with the timer. A closed
    // restaurant leaves the timer, the boost and the report untouched.
    const struct {
        const char* name;
        bool closed, menu;
        double adTimer, tick;
        double adTimerAfter, adBoostAfter;
        const char* line;
    } cases[] = {
        {"selling", false, true, 5000, 1200, 3800, 25,
         "Hilltop: The Spoon sold 3 dishes for a balance of $ 6.\n"},
        {"an empty menu still reports and counts down", false, false, 5000, 1200, 3800, 25,
         "Hilltop: The Spoon sold 0 dishes for a balance of $ 0.\n"},
        {"the advert ends at exactly 0", false, false, 1200, 1200, 0, 0,
         "Hilltop: The Spoon sold 0 dishes for a balance of $ 0.\n"},
        {"closed: nothing at all", true, true, 5000, 1200, 5000, 25, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restaurant.Menu.clear();
        if (c.menu) ServeTimed(400);
        restaurant.Name = "The Spoon";
        restaurant.IsClosed = c.closed;
        // A cost of 0 keeps the advert out of the books. The call also sets timer and boost afresh
        // after the previous case changed them.
        restaurant.StartAdvertisment(0, 25, c.adTimer);
        std::string report;
        restaurant.UpdateDuration(c.tick, *area, state, &report);
        EXPECT_EQ(report, c.line);
        EXPECT_EQ(restaurant.AdTimer, c.adTimerAfter);
        EXPECT_EQ(restaurant.AdBoost, c.adBoostAfter);
        if (c.menu) {
            EXPECT_EQ(restaurant.Menu[0]->TotalSales, c.closed ? 0 : 3);
        }
    }

    // The player names the restaurant: a name of markup shows in the offline report as typed.
    restaurant.Menu.clear();
    restaurant.Name = "<size=300>Spoon";
    restaurant.IsClosed = false;
    std::string report;
    restaurant.UpdateDuration(1200, *area, state, &report);
    EXPECT_EQ(ShownPlain(report), "Hilltop: <size=300>Spoon sold 0 dishes for a balance of $ 0.\n");
}

TEST_F(RestaurantSalesTest, StartingAnAdvertReplacesTheRunningOneAndBooksItsCost) {
    restaurant.StartAdvertisment(1000, 50, 60000);
    // The second advert takes the place of the first: boost and time become 20 and 10000, not the
    // sums 70 and 70000. The costs do add up, 1000 + 2500, as both were paid for.
    restaurant.StartAdvertisment(2500, 20, 10000);
    EXPECT_EQ(restaurant.CostMaintenance, 3500);
    EXPECT_EQ(restaurant.AdBoost, 20);
    EXPECT_EQ(restaurant.AdTimer, 10000);
    EXPECT_EQ(state.Money, 0) << "the caller takes the money";
}

TEST_F(RestaurantSalesTest, UniformCostPerEmployeeAndMinute) {
    // The current uniform matters just when None is asked for, which means the one being worn: 50
    // for Suit, 0 for Casual. The multiplier scales the result, so Short costs 20 x 2 = 40. A
    // value outside the enumeration costs 0.
    const struct {
        ::Uniform asked, current;
        double buyCostMulti, expected;
    } cases[] = {
        {::Uniform::Casual, ::Uniform::Suit, 1, 0},         {::Uniform::Basic, ::Uniform::Suit, 1, 10},
        {::Uniform::Short, ::Uniform::Suit, 1, 20},         {::Uniform::Cosplay, ::Uniform::Suit, 1, 30},
        {::Uniform::Suit, ::Uniform::Casual, 1, 50},        {::Uniform::None, ::Uniform::Suit, 1, 50},
        {::Uniform::None, ::Uniform::Casual, 1, 0},         {::Uniform::Short, ::Uniform::Casual, 2, 40},
        {static_cast<::Uniform>(9), ::Uniform::Suit, 1, 0},
    };
    for (const auto& c : cases) {
        restaurant.Uniform = c.current;
        // This is a global setting and not part of the restaurant, so it outlives the loop. The
        // last row leaves it at 1.
        App::BuyCostMulti = c.buyCostMulti;
        EXPECT_EQ(restaurant.UniformCost(c.asked), c.expected)
            << ToString(c.asked) << " " << ToString(c.current);
    }
}

TEST_F(RestaurantSalesTest, SalariesMaintenanceAndProfitPerMinute) {
    auto player = state.Player;
    // The player works as a cook for a salary of 0 but wears a uniform like the others, which is
    // why maintenance counts seven employees.
    player->IsPlayer = true;
    auto trainee = StaffCook(104, 50);
    trainee->IsTraining = true;  // paid all the same
    restaurant.Staff->Cooks = {player, StaffCook(101, 40), StaffCook(102, 10), StaffCook(103, 5), trainee};
    restaurant.Staff->Waiters = {StaffWaiter(1, 100), StaffWaiter(2, 7)};
    restaurant.Uniform = ::Uniform::Suit;
    restaurant.InteriorLevel = 2;
    restaurant.PersonalSpace = 7;

    // Added up member by member, so that StaffSalary is checked against a separate sum that
    // includes the trainee.
    CDouble salaries = 0;
    for (const auto& cook : restaurant.Staff->Cooks)
        salaries += cook->Salary();
    for (const auto& waiter : restaurant.Staff->Waiters)
        salaries += waiter->Salary();
    EXPECT_EQ(player->Salary(), 0);
    EXPECT_GT(salaries.Value(), 0);
    EXPECT_EQ(restaurant.StaffSalary(), salaries);
    // (1 + interior) x places x 2, and seven employees (the player too) in suits.
    EXPECT_EQ(restaurant.Maintenance(), 3 * 7 * 2 + 7 * 50);

    ServeTimed(400, 1);
    ServeTimed(1000, 2);
    restaurant.Menu[1]->SellPrice = 20;
    // A rate and not a count of whole sales: 150 sales a minute at 10 and 60 at 20 make 2700.
    // After ingredients at 8 a dish, 150 x 2 + 60 x 12 = 1020 remain.
    const double revenue = 10.0 / 400 * 60000 + 20.0 / 1000 * 60000;
    const double dishProfit = 2.0 / 400 * 60000 + 12.0 / 1000 * 60000;
    EXPECT_DOUBLE_EQ(restaurant.RevenueMin().Value(), revenue);
    EXPECT_DOUBLE_EQ(restaurant.IngrBalanceMin().Value(), dishProfit);
    EXPECT_DOUBLE_EQ(restaurant.BalanceMin().Value(), dishProfit - salaries.Value() - (42 + 350));

    // Closing stops sales and ingredient costs, while salaries and maintenance run on, so the
    // balance turns negative by exactly those two.
    restaurant.IsClosed = true;
    EXPECT_EQ(restaurant.RevenueMin(), 0);
    EXPECT_EQ(restaurant.IngrBalanceMin(), 0);
    EXPECT_DOUBLE_EQ(restaurant.BalanceMin().Value(), -salaries.Value() - (42 + 350));
}

// Staff gain the experience of every minute a salary charge covers: a waiter (Charisma + Speed +
// Intelligence) / 5000 a minute, a cook TotalStats / 5000 a minute within Cook::AddExperience's cap.
// A cap above 0 lets only those whose salary is below it gain.
TEST_F(RestaurantSalesTest, StaffExperienceFromWorkForEveryMinuteCharged) {
    // The salaries are about 57 and 571 for the waiters, and 64 and 640 for the cooks. A cap of
    // 100 therefore parts the cheap from the dear in both groups, and a cap of 10 excludes all
    // four.
    const struct {
        const char* name;
        double cap, minutes;
        bool cheapGain, dearGain;
    } cases[] = {
        {"no cap", 0, 1, true, true},
        {"a negative cap is no cap", -5, 2.5, true, true},
        {"a cap between the salaries", 100, 2.5, true, false},
        {"a cap below every salary", 10, 60, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New staff for each case, because experience adds up and also raises the salary that the
        // cap is compared with.
        auto cheapWaiter = StaffWaiter(1, 100);  // salary (300 + 100) / 7
        auto dearWaiter = StaffWaiter(2, 1000);  // salary 4000 / 7
        auto cheapCook = StaffCook(101, 40);     // salary 320 / 5
        auto dearCook = StaffCook(102, 400);     // salary 3200 / 5
        cheapCook->IsTraining = true;            // in training or not
        restaurant.Staff->Waiters = {cheapWaiter, dearWaiter};
        restaurant.Staff->Cooks = {cheapCook, dearCook};

        restaurant.IncreaseStaffExperience(c.cap, c.minutes);
        // The starting experience equals the stat. For 2.5 minutes the cheap waiter gains 300 /
        // 5000 x 2.5 = 0.15, and the cheap cook 320 / 5000 x 2.5 = 0.16.
        EXPECT_DOUBLE_EQ(cheapWaiter->Experience.Value(), 100 + (c.cheapGain ? 300.0 / 5000 * c.minutes : 0));
        EXPECT_DOUBLE_EQ(dearWaiter->Experience.Value(), 1000 + (c.dearGain ? 3000.0 / 5000 * c.minutes : 0));
        EXPECT_DOUBLE_EQ(cheapCook->Experience.Value(), 40 + (c.cheapGain ? 320.0 / 5000 * c.minutes : 0));
        EXPECT_DOUBLE_EQ(dearCook->Experience.Value(), 400 + (c.dearGain ? 3200.0 / 5000 * c.minutes : 0));
    }
}

TEST_F(RestaurantSalesTest, ACatchUpsSalaryChargeCreditsItsMinutesWithinTheCooksCap) {
    auto cook = StaffCook(101, 40);  // experience cap: half the seven stats, 140
    auto waiter = StaffWaiter(1, 100);
    restaurant.Staff->Cooks = {cook};
    restaurant.Staff->Waiters = {waiter};
    // 20160 minutes. Without the cook's limit he would gain at least 0.064 x 20160 = 1290 and end
    // far above 140, while the waiter, who has no such limit, gains all of his 1209.6.
    const double fourteenDays = 14.0 * 24 * 60;
    restaurant.IncreaseStaffExperience(0, fourteenDays);
    EXPECT_EQ(cook->Experience, 140);
    EXPECT_DOUBLE_EQ(waiter->Experience.Value(), 100 + 300.0 / 5000 * fourteenDays);
}

// Fourteen days of salary minutes at once credit experience as fourteen days of single minutes do: up to
// the minute in which the salary reaches the cap. A long charge used to check the cap once and credit
// every minute past it (a waiter from 42.86 under a cap of 47.14 ended at 215.66).
TEST_F(RestaurantSalesTest, ALongChargeCreditsExperienceOnlyUpToTheSalaryCap) {
    const double fourteenDays = 14.0 * 24 * 60;
    // For the first waiter the salary is (3 x 75 + experience) / 7, so 47.14 is reached at an
    // experience of about 105. At 225 / 5000 = 0.045 a minute that takes 667 of the 20160 minutes.
    // The cook gets there when his total stats reach 350, at an experience of 70 and so below his
    // own limit of 140.
    const struct {
        const char* name;
        bool cook;
        double stat;  // each stat and the experience
        double cap;
        bool reachesCap;
    } cases[] = {
        {"a waiter of salary 42.86", false, 75, 47.14, true},
        {"a cook of salary 64", true, 40, 70, true},
        {"a cap out of reach", false, 75, 1e5, false},
        // Salary 94217 by the logarithmic rule; the cap is reached at a stat sum of about 709900.
        {"a waiter paid by the logarithm", false, 175000, 94300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds either a cook or a waiter, so that the steps below can be written once for both.
        struct Member {
            std::shared_ptr<Cook> cook;
            std::shared_ptr<Waiter> waiter;
            CDouble Salary() const { return cook ? cook->Salary() : waiter->Salary(); }
        };
        // Replaces the whole staff with one new member. The member returned earlier stays alive
        // through its pointer but is no longer employed, so later charges do not change it.
        auto hire = [&] {
            Member member;
            if (c.cook) {
                member.cook = StaffCook(101, c.stat);
                restaurant.Staff->Cooks = {member.cook};
                restaurant.Staff->Waiters.clear();
            } else {
                member.waiter = StaffWaiter(1, c.stat);
                restaurant.Staff->Waiters = {member.waiter};
                restaurant.Staff->Cooks.clear();
            }
            return member;
        };
        const Member once = hire();
        // Someone who starts at or above the cap would gain nothing, and the comparison would be
        // empty.
        ASSERT_LT(once.Salary().Value(), c.cap);
        restaurant.IncreaseStaffExperience(c.cap, fourteenDays);
        const Member played = hire();
        for (int minute = 0; minute < fourteenDays; ++minute)
            restaurant.IncreaseStaffExperience(c.cap, 1);

        // What one more minute would add to the salary at the end.
        const CDouble before = played.Salary();
        // A cap of 0 means no cap, so this minute is credited even to a member who has reached it.
        // The salary has to be read before this call.
        restaurant.IncreaseStaffExperience(0, 1);
        const double minuteRaise = (played.Salary() - before).Value();
        if (c.reachesCap) {
            EXPECT_GE(once.Salary().Value(), c.cap);
            // The minute in which the cap is reached is still credited in full, so the salary may
            // pass the cap by less than one minute's raise. The single long charge must end within
            // the same margin of the minute-by-minute result.
            EXPECT_LT(once.Salary().Value(), c.cap + minuteRaise);
            EXPECT_NEAR(once.Salary().Value(), before.Value(), minuteRaise);
        } else {
            // Without compounding (a waiter's raise does not grow), every minute is credited alike.
            EXPECT_NEAR(once.Salary().Value(), before.Value(), 1e-9 * before.Value());
        }
    }
}

TEST_F(RestaurantSalesTest, TheSalaryChargeBooksSalariesExperienceAndMaintenanceOpenOrClosed) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        // New staff in both passes, so that the closed one starts from the same experience and
        // salaries as the open one.
        auto cook = StaffCook(101, 40);
        auto waiter = StaffWaiter(1, 100);
        restaurant.Staff->Cooks = {cook};
        restaurant.Staff->Waiters = {waiter};
        restaurant.IsClosed = closed;
        restaurant.Uniform = ::Uniform::Basic;
        // Charges add to these two totals, so they must start at 0 to be compared with a single
        // charge.
        restaurant.CostStaff = 0;
        restaurant.CostMaintenance = 0;
        area->SalaryCap = 0;
        state.Money = 100;
        // Read before the charge, because the experience it credits raises the salaries. The
        // amount taken has to be the one owed on entry.
        const CDouble salary = restaurant.StaffSalary();
        const CDouble maintenance = restaurant.Maintenance();

        const Restaurant::CostsCharged charged = restaurant.ChargeCosts(1.5, *area, state);
        EXPECT_EQ(charged.Salaries, salary * CDouble(1.5));
        EXPECT_EQ(charged.Maintenance, maintenance * CDouble(1.5));
        EXPECT_EQ(restaurant.CostStaff, charged.Salaries);
        EXPECT_EQ(restaurant.CostMaintenance, charged.Maintenance);
        // Salaries alone come to (64 + 57.14) x 1.5, about 182, more than the 100 at hand. The
        // charge is taken in full all the same.
        EXPECT_EQ(state.Money, CDouble(100) - charged.Salaries - charged.Maintenance);
        EXPECT_LT(state.Money.Value(), 0) << "money may fall below 0 here";
        // The minutes credited are the minutes charged: 0.064 x 1.5 = 0.096 for the cook and 0.06
        // x 1.5 = 0.09 for the waiter, whether the restaurant is open or closed.
        EXPECT_DOUBLE_EQ(cook->Experience.Value(), 40 + 320.0 / 5000 * 1.5);
        EXPECT_DOUBLE_EQ(waiter->Experience.Value(), 100 + 300.0 / 5000 * 1.5);
    }
}

}  // namespace
