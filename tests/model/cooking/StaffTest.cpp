/*
 * Tests the staff lists in their two roles, as a restaurant's roster and as the game's pool of
 * hireable people, along with the rival cooks read from a text resource. InitializeHireableStaff
 * fills a pool, the availability checks open its front members as owned areas grow, and hiring
 * moves a shared object from pool to roster unless the roster already has that name.
 * GameState::Autohire repeats this pass by pass within the restaurant's places. The training lists
 * stand apart: neither the record nor a refill of the pool touches them.
 */
#include "model/cooking/Staff.h"

#include <gtest/gtest.h>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Cook.h"
#include "tests/model/cooking/ScopedResources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"

namespace {

std::shared_ptr<Cook> NamedCook(const std::string& name, bool isPlayer = false) {
    auto cook = std::make_shared<Cook>();
    cook->SetName(name);
    cook->IsPlayer = isPlayer;
    return cook;
}

// A waiter's name follows from the index and the sex together, so both are needed to make two
// waiters count as the same or as different people.
std::shared_ptr<Waiter> IndexedWaiter(int32_t index, Gender sex = Gender::Male) {
    auto waiter = std::make_shared<Waiter>();
    waiter->NameIndex = index;
    waiter->Sex = sex;
    return waiter;
}

// The expected record is built from the members' own Serialize output, cooks in the first slot and
// waiters in the second, so the test fixes the layout of the staff record and leaves the member
// formats to their own classes.
TEST(StaffTest, RoundTripsCooksThenWaiters) {
    Staff staff;
    staff.Cooks.push_back(NamedCook("Ada Stone"));
    staff.Cooks.back()->Speed = 12.5;
    staff.Cooks.push_back(NamedCook("Me", true));
    staff.Waiters.push_back(IndexedWaiter(3));
    staff.Waiters.back()->Charisma = 44;
    staff.Waiters.push_back(IndexedWaiter(8, Gender::Female));
    staff.Waiters.back()->IsTraining = true;

    const std::string record = staff.Serialize();
    EXPECT_EQ(record,
              Conv::CreateSeriazableB64String(
                  "Staff", {ListText(staff.Cooks[0]->Serialize() + "&" + staff.Cooks[1]->Serialize()),
                            ListText(staff.Waiters[0]->Serialize() + "&" + staff.Waiters[1]->Serialize())}));

    Staff loaded(record);
    ASSERT_EQ(loaded.Cooks.size(), 2u);
    EXPECT_EQ(loaded.Cooks[0]->Name(), "Ada Stone");
    EXPECT_EQ(loaded.Cooks[0]->Speed, 12.5);
    EXPECT_TRUE(loaded.Cooks[1]->IsPlayer);
    ASSERT_EQ(loaded.Waiters.size(), 2u);
    EXPECT_EQ(loaded.Waiters[0]->Charisma, 44);
    EXPECT_TRUE(loaded.Waiters[1]->IsTraining);
    // IsTraining is stored with the waiter and survives, but reading does not put that waiter into
    // WaitersInTraining; whoever loads a roster gets empty training lists from a new Staff.
    EXPECT_TRUE(loaded.CooksInTraining.empty());
    EXPECT_TRUE(loaded.WaitersInTraining.empty());
    EXPECT_EQ(loaded.Serialize(), record);
}

TEST(StaffTest, EmptyOrBadRecordsGiveEmptyRosters) {
    LogCapture log;
    for (const char* record : {"", "***", "Ozs="}) {
        Staff staff(record);
        EXPECT_TRUE(staff.Cooks.empty()) << record;
        EXPECT_TRUE(staff.Waiters.empty()) << record;
    }
}

// The same cook sits in both lists. Deserialize drops it from Cooks, yet CooksInTraining still
// holds its shared pointer, so the old object lives on there after the read.
TEST(StaffTest, ReadingReplacesMembersButNotTheTrainingLists) {
    Staff staff;
    staff.Cooks.push_back(NamedCook("Old"));
    staff.CooksInTraining.push_back(staff.Cooks.back());
    staff.Deserialize(Staff().Serialize());
    EXPECT_TRUE(staff.Cooks.empty());
    EXPECT_EQ(staff.CooksInTraining.size(), 1u);
}

// The duplicate is a separate object, so the comparison must go by name and not by pointer. A
// refused member is reported with false and the list keeps its size.
TEST(StaffTest, AddingSkipsMembersOfTheSameName) {
    Staff staff;
    EXPECT_TRUE(staff.AddCook(NamedCook("Bo Lind")));
    EXPECT_FALSE(staff.AddCook(NamedCook("Bo Lind")));
    EXPECT_TRUE(staff.AddCook(NamedCook("Cy Marr")));
    EXPECT_EQ(staff.Cooks.size(), 2u);

    EXPECT_TRUE(staff.AddWaiter(IndexedWaiter(5)));
    EXPECT_FALSE(staff.AddWaiter(IndexedWaiter(5)));
    EXPECT_TRUE(staff.AddWaiter(IndexedWaiter(5, Gender::Female)));  // another name in the other list
    EXPECT_EQ(staff.Waiters.size(), 2u);
}

// A hire has to remove from the pool and add to the roster together. Taking cook 101 leaves 32
// cooks with 102 in front; a refusal must leave the pool at 33 with 101 still in front, or the
// person would be lost from both.
TEST(StaffTest, HiringMovesTheMemberAndARefusedOneStaysInThePool) {
    Staff pool;
    pool.InitializeHireableStaff();
    Staff roster;
    const std::shared_ptr<Cook> first = pool.Cooks.front();
    EXPECT_TRUE(pool.HireCook(first, roster));
    ASSERT_EQ(roster.Cooks.size(), 1u);
    EXPECT_EQ(roster.Cooks[0], first);
    EXPECT_EQ(pool.Cooks.size(), 32u);
    EXPECT_EQ(pool.Cooks.front()->NameIndex, 102);

    // A new pool after the old one ran out holds the same names again.
    Staff renewed;
    renewed.InitializeHireableStaff();
    EXPECT_FALSE(renewed.HireCook(renewed.Cooks.front(), roster));
    EXPECT_EQ(roster.Cooks.size(), 1u);
    EXPECT_EQ(renewed.Cooks.size(), 33u);
    EXPECT_EQ(renewed.Cooks.front()->NameIndex, 101);

    EXPECT_TRUE(renewed.HireWaiter(renewed.Waiters.front(), roster));
    // Waiter 1 of the renewed pool now works in the roster, so the first pool's waiter 1, a
    // different object of the same name, is refused. That is why one pool keeps 100 waiters and
    // the other drops to 99.
    EXPECT_FALSE(pool.HireWaiter(pool.Waiters.front(), roster));
    EXPECT_EQ(pool.Waiters.size(), 100u);
    EXPECT_EQ(renewed.Waiters.size(), 99u);
    EXPECT_EQ(renewed.Waiters.front()->NameIndex, 2);
}

// One empty list is enough for Init to refill both. The other list is only shortened, to 97
// waiters or 32 cooks, so refilling just the empty one would fail the size checks.
TEST(StaffTest, ARebuildRenewsAPoolWhoseCooksOrWaitersRanOut) {
    ScopedGame game;
    for (bool cooksRanOut : {true, false}) {
        SCOPED_TRACE(cooksRanOut);
        GameState state;
        state.Staff->InitializeHireableStaff();
        if (cooksRanOut) {
            state.Staff->Cooks.clear();
            state.Staff->Waiters.erase(state.Staff->Waiters.begin(), state.Staff->Waiters.begin() + 3);
        } else {
            state.Staff->Waiters.clear();
            state.Staff->Cooks.pop_back();
        }
        state.Init();
        ASSERT_EQ(state.Staff->Waiters.size(), 100u);
        ASSERT_EQ(state.Staff->Cooks.size(), 33u);
        EXPECT_EQ(state.Staff->Waiters.front()->NameIndex, 1);
        EXPECT_EQ(state.Staff->Cooks.front()->NameIndex, 101);
    }
}

// The cases fit two limits: a waiter is available while NameIndex is at most 3 * owned, a cook
// while NameIndex - 100 is at most owned. With 2 areas waiter 6 and cook 102 pass, waiter 7 and
// cook 103 do not. With 33 areas the last waiter, 100, is still out of reach (99), but the last
// cook, 133, is not.
TEST(StaffTest, ThreeWaitersAndOneCookBecomeHireableForEachOwnedArea) {
    const struct {
        int32_t owned;
        int32_t firstWaiter;
        int32_t firstCook;
        bool waiter;
        bool cook;
    } cases[] = {
        {0, 1, 101, false, false},  {1, 1, 101, true, true},     {1, 3, 101, true, true},
        {1, 4, 102, false, false},  {2, 6, 102, true, true},     {2, 7, 103, false, false},
        {34, 100, 133, true, true}, {33, 100, 133, false, true}, {-1, 1, 101, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owned << " owned, waiter " << c.firstWaiter);
        Staff pool;
        pool.Waiters = {IndexedWaiter(c.firstWaiter)};
        auto cook = std::make_shared<Cook>();
        cook->NameIndex = c.firstCook;
        pool.Cooks = {cook};
        EXPECT_EQ(pool.IsWaiterAvailable(c.owned), c.waiter);
        EXPECT_EQ(pool.IsCookAvailable(c.owned), c.cook);
    }
    // An empty list has no front member to offer, so the answer is false however many areas are
    // owned.
    Staff empty;
    EXPECT_FALSE(empty.IsWaiterAvailable(5));
    EXPECT_FALSE(empty.IsCookAvailable(5));
}

TEST(StaffTest, AvailabilityWithoutAnAreaCountReadsTheRunningGame) {
    ScopedGame game;
    for (int i = 0; i < 3; ++i)
        App::State->Areas->AllAreas.push_back(std::make_shared<Area>());
    Staff& pool = *App::State->Staff;
    pool.InitializeHireableStaff();
    EXPECT_FALSE(pool.IsWaiterAvailable());
    EXPECT_FALSE(pool.IsCookAvailable());
    // The second area is the one bought, which shows that owned areas are counted and the position
    // in AllAreas plays no part.
    App::State->Areas->AllAreas[1]->IsPlayerProperty = true;
    EXPECT_TRUE(pool.IsWaiterAvailable());
    EXPECT_TRUE(pool.IsCookAvailable());
}

// A game with `owned` owned areas and a generated hire pool; the first area's restaurant holds its
// former owner, and auto-hire is on.
class AutohireTest : public ::testing::Test {
protected:
    // Some tests call this again in mid-test to start over, so the state is replaced as a whole
    // first; otherwise the areas would pile up. Only the first area is owned, which opens waiters
    // 1 to 3 and cook 101.
    void SetUp() override {
        state = GameState();
        state.GameSettings->AutoHireStaff = true;
        for (int i = 0; i < 3; ++i) {
            auto area = std::make_shared<Area>();
            area->IsPlayerProperty = i == 0;
            state.Areas->AllAreas.push_back(area);
        }
        state.Staff->InitializeHireableStaff();
        roster().Cooks = {NamedCook("Former Owner")};
    }

    Restaurant& restaurant() { return *state.Areas->AllAreas[0]->Restaurant; }
    Staff& roster() { return *restaurant().Staff; }
    Staff& pool() { return *state.Staff; }
    // The roster as "C" for a cook and "W" + NameIndex for a waiter, the owner left out.
    std::string Hired() {
        // Cooks are listed before waiters whatever the order of hiring, so the text shows who was
        // hired but not when. It skips the cook at index 0, so a test that reads it has to keep
        // the former owner there.
        std::string text;
        // Appended, not added: GCC 12 warns (-Wrestrict) of an overlap that cannot happen in `"x" + text`
        // here.
        for (size_t i = 1; i < roster().Cooks.size(); ++i)
            text.append("C").append(std::to_string(roster().Cooks[i]->NameIndex)).append(" ");
        for (const auto& waiter : roster().Waiters)
            text.append("W").append(std::to_string(waiter->NameIndex)).append(" ");
        return text;
    }

    GameState state;
};

// Together with the smaller counts in the next test this gives the order W1, C101, W2, W3. In the
// last pass cook 102 could not be hired anyway, since it needs a second owned area.
TEST_F(AutohireTest, FourPassesFromTheOwnerAloneHireAWaiterACookAndTwoWaiters) {
    state.Autohire(restaurant(), 4);
    EXPECT_EQ(Hired(), "C101 W1 W2 W3 ");
    EXPECT_EQ(pool().Waiters.size(), 97u);
    EXPECT_EQ(pool().Cooks.size(), 32u);
    // The hired are the pool's own objects, moved.
    EXPECT_EQ(pool().Waiters.front()->NameIndex, 4);
    EXPECT_EQ(pool().Cooks.front()->NameIndex, 102);
}

// The count is a double and a pass runs while its index is below it: 2.5 allows passes 0, 1 and 2,
// and 0.5 allows one, while 0 and -3 allow none.
TEST_F(AutohireTest, EachPassBelowTheCountHiresAtMostOne) {
    const struct {
        double count;
        const char* hired;
    } cases[] = {{0, ""}, {-3, ""}, {0.5, "W1 "}, {1, "W1 "}, {2, "C101 W1 "}, {2.5, "C101 W1 W2 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        state.Autohire(restaurant(), c.count);
        EXPECT_EQ(Hired(), c.hired);
    }
}

TEST_F(AutohireTest, NothingIsHiredWithTheSettingOffOrAFullRestaurant) {
    state.GameSettings->AutoHireStaff = false;
    state.Autohire(restaurant(), 4);
    EXPECT_EQ(Hired(), "");

    state.GameSettings->AutoHireStaff = true;
    restaurant().PersonalSpace = 5;
    // The former owner and four waiters fill the 5 places, so the roster is full although the
    // setting is on again and the pool has people available.
    roster().Waiters = {IndexedWaiter(150), IndexedWaiter(151), IndexedWaiter(152), IndexedWaiter(153)};
    state.Autohire(restaurant(), 4);
    EXPECT_EQ(roster().Waiters.size(), 4u);
    EXPECT_EQ(roster().Cooks.size(), 1u);
    EXPECT_EQ(pool().Waiters.size(), 100u);
    EXPECT_EQ(pool().Cooks.size(), 33u);

    // The player's own cook takes a place too.
    roster().Waiters.pop_back();
    // One waiter makes way for the player, so the places taken are again 5. StaffCount leaves the
    // player out and would give 4, so the check for free places cannot rest on that number alone.
    roster().Cooks.push_back(NamedCook("Me", true));
    state.Autohire(restaurant(), 4);
    EXPECT_EQ(roster().Waiters.size(), 3u);
}

// With waiters 1 to 3 gone, waiter 4 is in front and out of reach, so the first pass takes cook
// 101. Cook 102 then needs a second area, and the three passes left hire nobody.
TEST_F(AutohireTest, ACookComesFirstWhenNoWaiterIsAvailable) {
    pool().Waiters.erase(pool().Waiters.begin(), pool().Waiters.begin() + 3);  // waiter 4 needs two areas
    state.Autohire(restaurant(), 4);
    EXPECT_EQ(Hired(), "C101 ");  // then neither is available

    // With nothing available at all nothing is hired.
    SetUp();
    pool().Waiters.erase(pool().Waiters.begin(), pool().Waiters.begin() + 3);
    pool().Cooks.erase(pool().Cooks.begin());
    state.Autohire(restaurant(), 4);
    EXPECT_EQ(Hired(), "");
}

// The owner takes one of the 7 places, leaving 6 for hires, so the 10 passes are more than can be
// used. Those 6 go to one cook and five waiters even though cook 102 is available with two areas,
// so availability alone does not decide the mix.
TEST_F(AutohireTest, HiringStopsFillingAtTheRestaurantsPlaces) {
    state.Areas->AllAreas[1]->IsPlayerProperty = true;  // six waiters and two cooks available
    restaurant().PersonalSpace = 7;
    state.Autohire(restaurant(), 10);
    EXPECT_EQ(Hired(), "C101 W1 W2 W3 W4 W5 ");
}

// With one cook and one waiter a pass turns to the cook, as after the first hire in the tests
// above. Cook 101 is refused for its name, and the pass does not fall back to a waiter although
// waiters 1 to 3 are available, so all four passes leave both lists as they were.
TEST_F(AutohireTest, AMemberOfANameAlreadyThereStaysInThePool) {
    // The pool was renewed after its last cook was hired: cook 101's name already works here.
    auto namesake = std::make_shared<Cook>();
    namesake->NameIndex = 101;
    // The pool's cook 101 is male, and the sex has to match for the two to share a name.
    namesake->Sex = Gender::Male;
    roster().Cooks.push_back(namesake);
    roster().Cooks.erase(roster().Cooks.begin());  // the namesake is the only cook
    roster().Waiters = {IndexedWaiter(150)};
    state.Autohire(restaurant(), 4);
    EXPECT_EQ(roster().Cooks.size(), 1u);
    EXPECT_EQ(roster().Waiters.size(), 1u);
    ASSERT_EQ(pool().Cooks.size(), 33u);
    EXPECT_EQ(pool().Cooks.front()->NameIndex, 101);
}

// Three cooks and two waiters make five, less the player, gives 4.
TEST(StaffTest, StaffCountLeavesThePlayerOut) {
    Staff staff;
    EXPECT_FALSE(staff.IsPlayerInStaff());
    EXPECT_EQ(staff.StaffCount(), 0);
    staff.Cooks = {NamedCook("A"), NamedCook("Me", true), NamedCook("B")};
    staff.Waiters = {IndexedWaiter(1), IndexedWaiter(2)};
    EXPECT_TRUE(staff.IsPlayerInStaff());
    EXPECT_EQ(staff.StaffCount(), 4);
}

// The leftover cook has to vanish and the waiter in training has to stay, so the call replaces the
// two member lists and leaves the training list alone.
TEST(StaffTest, HirePoolHoldsAHundredWaitersAndThirtyThreeCooksWeakestFirst) {
    Staff pool;
    pool.WaitersInTraining.push_back(IndexedWaiter(1));
    pool.Cooks.push_back(NamedCook("Gone"));
    pool.InitializeHireableStaff();
    ASSERT_EQ(pool.Waiters.size(), 100u);
    ASSERT_EQ(pool.Cooks.size(), 33u);
    EXPECT_EQ(pool.WaitersInTraining.size(), 1u);

    // Experience in these rows is 3 * i, such as 90 for waiter 30. The other stats do not rise
    // evenly: speed goes 1, 8, 2 for waiters 1, 3 and 4, because the strongest stat changes from
    // waiter to waiter, intelligence for 1 and 4 and speed for 3.
    const struct {
        int i;
        double speed, intelligence, charisma, experience;
    } waiters[] = {
        {1, 1, 8, 2, 3},
        {3, 8, 2, 1, 9},
        {4, 2, 11, 3, 12},
        {30, 288, 72, 48, 90},
        {100, 808950, 4853699, 1213425, 300},
    };
    for (const auto& w : waiters) {
        const Waiter& waiter = *pool.Waiters[static_cast<size_t>(w.i - 1)];
        EXPECT_EQ(waiter.NameIndex, w.i);
        EXPECT_EQ(waiter.Speed, w.speed) << w.i;
        EXPECT_EQ(waiter.Intelligence, w.intelligence) << w.i;
        EXPECT_EQ(waiter.Charisma, w.charisma) << w.i;
        EXPECT_EQ(waiter.Experience, w.experience) << w.i;
        EXPECT_EQ(waiter.Sex, w.i % 2 == 1 ? Gender::Male : Gender::Female) << w.i;
        EXPECT_FALSE(waiter.IsTraining);
    }

    const struct {
        int i;
        double value;
    } cooks[] = {{1, 2.8}, {4, 22.4}, {5, 33.6}, {33, 2863482.5}};
    for (const auto& c : cooks) {
        const Cook& cook = *pool.Cooks[static_cast<size_t>(c.i - 1)];
        EXPECT_EQ(cook.NameIndex, 100 + c.i);
        EXPECT_EQ(cook.Sex, c.i % 2 == 1 ? Gender::Male : Gender::Female);
        // All eight stats of a pool cook are compared with one value, so these cooks differ in
        // overall strength and not in talent. The tolerance of 0.05 allows for expected values
        // given to one decimal.
        for (const CDouble& stat : {cook.Speed, cook.Precision, cook.Sense, cook.Instinct, cook.Taste,
                                    cook.Intelligence, cook.Idea, cook.Experience}) {
            EXPECT_NEAR(stat.Value(), c.value, 0.05) << c.i;
        }
        EXPECT_FALSE(cook.IsPlayer);
    }

    // A second pool must come out identical, so the generation cannot draw on chance. The records
    // match although only the first pool has a waiter in training, which confirms that the
    // training list is not written.
    Staff again;
    again.InitializeHireableStaff();
    EXPECT_EQ(again.Serialize(), pool.Serialize());
}

TEST(StaffTest, RivalCooksAreReadFromTheCooksResource) {
    ScopedResources resources;
    // Two heading lines come before the cooks. The cells are name, description, sex, seven stats,
    // experience, corruption and fame, then one cell the checks do not look at, the home area and
    // the signature dish; a further cell does no harm. The last line has no line break and must
    // still be read.
    resources.Write(
        "Text/Velmora - Cooks",
        "Name\tDescription\tSex\n"
        "heading two\n"
        "Gus Bell\tThe first rival.\tMale\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\tx\t1\tApple Juice\textra\n"
        "Ida Flores\tSecond.\tmale\t12.5\t2\t3\t4\t5\t6\t7\t8\t9\t10\tx\t2\tPizza\n"
        "Jo Park\tThird.\t\t1\t1\t1\n"
        "\n"
        "Kim Wu\tFifth.\tMale\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\tx\t5\tNo Such Dish");

    LogCapture log;
    const auto cooks = Staff::Initial();
    ASSERT_EQ(cooks.size(), 4u) << "the blank line makes no cook";

    const Cook& gus = *cooks[0];
    EXPECT_EQ(gus.Name(), "Gus Bell");
    EXPECT_EQ(gus.Description, "The first rival.");
    EXPECT_EQ(gus.Sex, Gender::Male);
    const CDouble stats[] = {gus.Speed, gus.Precision,    gus.Sense, gus.Instinct,
                             gus.Taste, gus.Intelligence, gus.Idea};
    for (size_t s = 0; s < 7; ++s)
        EXPECT_EQ(stats[s], static_cast<int>(s) + 1);
    EXPECT_EQ(gus.Experience, 8);
    EXPECT_EQ(gus.Corruption, 9);
    EXPECT_EQ(gus.Fame, 10);
    EXPECT_EQ(gus.HomeArea, 1);
    // The resource gives only the dish's name. The ingredient shows that the name was looked up
    // and turned into a full recipe.
    ASSERT_NE(gus.CpuBattleRecipe, nullptr);
    EXPECT_EQ(gus.CpuBattleRecipe->Name, "Apple Juice");
    EXPECT_EQ(gus.CpuBattleRecipe->Ingredients->size(), 1u);
    EXPECT_EQ(gus.BaseSpeed, 0);
    EXPECT_EQ(gus.NameIndex, 0);

    // Letter case counts for the sex; a decimal in a whole-number cell reads 0.
    EXPECT_EQ(cooks[1]->Sex, Gender::Female);
    EXPECT_EQ(cooks[1]->Speed, 0);
    EXPECT_EQ(cooks[1]->CpuBattleRecipe->Name, "Pizza");

    // An empty sex cell means female. A short line names no signature dish: the duels cook the
    // owner's dish, so the cook gets an empty one, and the log names the line.
    EXPECT_EQ(cooks[2]->Sex, Gender::Female);
    // The line ends after three stats, so Speed is read and the missing Idea cell gives 0.
    EXPECT_EQ(cooks[2]->Speed, 1);
    EXPECT_EQ(cooks[2]->Idea, 0);
    ASSERT_NE(cooks[2]->CpuBattleRecipe, nullptr);
    EXPECT_EQ(cooks[2]->CpuBattleRecipe->Name, "");
    EXPECT_TRUE(cooks[2]->CpuBattleRecipe->Ingredients->empty());
    EXPECT_TRUE(log.Contains("line 5 (Jo Park) names no signature dish"));
    EXPECT_FALSE(log.Contains("(Gus Bell)"));

    // The blank line is skipped with a log line, as in the areas file, so that cook k owns area k.
    EXPECT_TRUE(log.Contains("blank line 6"));
    // A blank line is reported once, as blank, and must not also be treated as a cook without a
    // dish.
    EXPECT_FALSE(log.Contains("line 6 () names no signature dish"));
    EXPECT_EQ(cooks[3]->Name(), "Kim Wu");
    // An unknown dish keeps its name but has no ingredients, unlike a missing one, whose name is
    // empty too. In both cases the recipe pointer is set.
    EXPECT_EQ(cooks[3]->CpuBattleRecipe->Name, "No Such Dish");
    EXPECT_TRUE(cooks[3]->CpuBattleRecipe->Ingredients->empty());
}

TEST(StaffTest, MissingCooksResourceGivesNoCooksAndALogLine) {
    // The private folder is left without a cooks file, so the read finds nothing whatever data the
    // machine has. The result is an empty list with the resource named in the log, not a failure.
    ScopedResources resources;
    LogCapture log;
    EXPECT_TRUE(Staff::Initial().empty());
    EXPECT_TRUE(log.Contains("Velmora - Cooks"));
}

}  // namespace
