/*
 * Checks how a training turns elapsed time into levels, when it hands over to another training,
 * and what its record keeps. Most tests build a TrainingGame, set the level, target and time of
 * one training, call UpdateProgress or MoveToNext, and read back who is active through Active().
 * The time a level takes, 3500 x (1 + 0.5 x level) ms, runs through nearly all the expected
 * numbers. UpdateSpeedMulti has to run before UpdateProgress for a changed bonus to count, as the
 * step uses the SpeedMulti already stored in the training.
 */
#include "model/progression/Training.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "model/progression/Building.h"
#include "model/progression/Fairy.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"
#include "tests/model/progression/RecordText.h"
#include "tests/support/ScopedGame.h"

namespace {

// A game with the seven initial trainings and buildings, Speed active.
struct TrainingGame {
    GameState state;
    TrainingGame() {
        state.PlayerTrainings = Training::Initial();
        state.Buildings = Building::Initial();
        state.PlayerTrainings[0]->IsActive = true;
    }
    // Picks by position, so the list has to stay in the order of the enum, as Training::Initial
    // builds it, and the type has to be one of the seven.
    Training& At(Trainings type) { return *state.PlayerTrainings[static_cast<size_t>(type)]; }
    // The indices of the active trainings, e.g. "3" or "" for none.
    std::string Active() const {
        std::string active;
        for (const auto& training : state.PlayerTrainings) {
            if (training->IsActive) active += std::to_string(static_cast<int>(training->Type));
        }
        return active;
    }
};

TEST(TrainingTest, InitialListHoldsTheSevenStatsInOrderNoneActive) {
    const char* names[] = {"Speed", "Precision", "Sense", "Instinct", "Taste", "Intelligence", "Idea"};
    auto trainings = Training::Initial();
    ASSERT_EQ(trainings.size(), 7u);
    for (size_t i = 0; i < trainings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<size_t>(trainings[i]->Type), i);
        EXPECT_EQ(trainings[i]->Name, names[i]);
        EXPECT_FALSE(trainings[i]->Description.empty());
        EXPECT_FALSE(trainings[i]->IsActive);
        EXPECT_EQ(trainings[i]->BaseLevel, CDouble(0));
        EXPECT_EQ(trainings[i]->TotalTimeMsBase, CDouble(3500));
        EXPECT_EQ(trainings[i]->TotalTimeMs, CDouble(3500));
        EXPECT_EQ(trainings[i]->SpeedMulti, CDouble(1));
    }
    EXPECT_EQ(trainings[5]->Description.substr(0, 40), "Read some books about cooking techniques");
}

TEST(TrainingTest, RecordKeepsEverySlotAndInitRebuildsTheRest) {
    Training training;
    training.Type = Trainings::Taste;
    training.BaseLevel = 12;
    training.CurrentTime = 1234.5;
    training.IsActive = true;
    training.NextAt = 50;
    training.Description = "not saved";
    training.SpeedMulti = 3;

    std::string record = training.Serialize();
    // The first slot stays empty, as the name is not saved: a load rebuilds it from the type,
    // which is the 4 in the fifth slot.
    EXPECT_EQ(RecordBody(record), ";12;1234.5;0;4;1;50;");

    Training read(record);
    EXPECT_EQ(read.Type, Trainings::Taste);
    EXPECT_EQ(read.BaseLevel, CDouble(12));
    EXPECT_EQ(read.CurrentTime, CDouble(1234.5));
    EXPECT_TRUE(read.IsActive);
    EXPECT_EQ(read.NextAt, CDouble(50));
    EXPECT_EQ(read.Name, "Taste");
    EXPECT_EQ(read.Description.substr(0, 13), "Smell spices,");
    EXPECT_EQ(read.TotalTimeMsBase, CDouble(3500));
    // Worked out from the loaded level, not stored: 3500 x (1 + 0.5 x 12) = 24500 ms.
    EXPECT_EQ(read.TotalTimeMs, CDouble(3500 * 7));
    EXPECT_EQ(read.SpeedMulti, CDouble(1));  // not saved
    EXPECT_EQ(read.Serialize(), record);
}

TEST(TrainingTest, ShortAndDamagedRecordsLoadWithDefaults) {
    Training older(RecordOf(";5;"));
    EXPECT_EQ(older.BaseLevel, CDouble(5));
    // A missing type slot reads as 0, which is Speed.
    EXPECT_EQ(older.Type, Trainings::Speed);
    EXPECT_FALSE(older.IsActive);
    EXPECT_EQ(older.NextAt, CDouble(0));
    EXPECT_EQ(older.TotalTimeMs, CDouble(3500 * 3.5));

    // An unknown type keeps its number as name and gets no description.
    Training unknown(RecordOf(";1;;0;9;0;;"));
    EXPECT_EQ(unknown.Name, "9");
    EXPECT_EQ(unknown.Description, "");

    Training garbage("%%% not base64");
    EXPECT_EQ(garbage.BaseLevel, CDouble(0));
    // Even when nothing can be decoded, the training is set up as type 0 and so still has a name.
    EXPECT_EQ(garbage.Name, "Speed");
}

// The trainings screen stores a target as it is typed, and one below 0 counts as reached: with auto-move
// Off the training moves on. A load keeps it so; only a target that is no finite number is damage, and
// reads as none.
TEST(TrainingTest, ALoadedTargetBelowZeroIsStillReachedSoTheTrainingMovesOnWithAutoMoveOff) {
    Training typed = *Training::Initial()[0];
    typed.BaseLevel = 4;
    typed.IsActive = true;
    typed.NextAt = -3;
    // A negative target reaches the record just as it was typed, so the first case below is one a
    // load really meets.
    ASSERT_EQ(RecordBody(typed.Serialize()), ";4;;0;0;1;-3;");

    struct Case {
        const char* nextAtField;
        double wantNextAt;
        bool wantDamaged;
        const char* wantActive;  // after one step with auto-move Off
    };
    const Case cases[] = {
        {"-3", -3, false, "1"}, {"-0.5", -0.5, false, "1"},  {"", 0, false, "0"},  // no target: it trains on
        {"abc", 0, true, "0"},  {"-Infinity", 0, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextAtField);
        // The count covers all loads so far, so only its change across this one load tells whether
        // the field was taken as damage.
        const uint64_t failedBefore = Conv::FailedRecordReads();
        auto read = std::make_shared<Training>(RecordOf(std::string(";4;;0;0;1;") + c.nextAtField + ";"));
        EXPECT_EQ(Conv::FailedRecordReads() > failedBefore, c.wantDamaged);
        EXPECT_EQ(read->NextAt, CDouble(c.wantNextAt));

        TrainingGame game;
        game.state.GameSettings->AutoMove = TrainingAutoMove::Off;
        game.state.PlayerTrainings[0] = read;
        // Level 4 takes 3500 x 3 = 10500 ms, so 50 ms cannot bring a level-up: a hand-over to
        // training 1 can come from the target alone.
        read->UpdateProgress(50, game.state, nullptr);
        EXPECT_EQ(game.Active(), c.wantActive);
        EXPECT_EQ(read->BaseLevel, CDouble(4));
    }
}

TEST(TrainingTest, LevelMultipliesByTheBuildingOfTheSameType) {
    GameState state;
    auto training = Training::Initial()[2];  // Sense
    training->BaseLevel = 30;
    EXPECT_EQ(training->Level(state), CDouble(30));  // no buildings: factor 1

    state.Buildings = Building::Initial();
    state.Buildings[2]->Level = 20;
    // The building's factor fits 1 + level / 20: level 20 doubles 30 to 60, and level 40 further
    // down triples it to 90.
    EXPECT_EQ(training->Level(state), CDouble(60));

    training->Type = static_cast<Trainings>(7);
    EXPECT_EQ(training->Level(state), CDouble(0));

    // The building is found by its type, not by its place, and the first of a type counts.
    training->Type = Trainings::Sense;
    auto museum = std::make_shared<Building>();
    museum->Type = Buildings::Museum;
    museum->Level = 40;
    // The museum of level 40 now stands before the one of level 20. Going by index 2, or by the
    // last match, would give 60 instead of 90.
    state.Buildings = {Building::Initial()[0], museum, state.Buildings[2]};
    EXPECT_EQ(training->Level(state), CDouble(90));
}

TEST(TrainingTest, ProgressGainsTheLevelsTheSpanCovers) {
    struct Case {
        const char* name;
        double level, speedMulti, currentTime, ms;
        // A level-up drops the time left over, so wantCurrentTime is 0 in those cases. The weekly
        // statistic grows by level times on a short span (1.43, though one level is gained) and by
        // whole levels on a long one (6).
        double wantLevel, wantCurrentTime, wantWeekly;
    };
    // At exactly the level's time the training stays at a full 21000 ms and gains nothing: a
    // level-up takes more than that. The fourteen days hold 1728000 times the time of level 0, yet
    // bring only 2629 levels, because each level takes longer than the one before.
    const Case cases[] = {
        // Level 10 needs 3500 x 6 = 21000 ms: 2 x 15000 ms is 1.43 level times.
        {"fraction of two levels", 10, 2, 0, 15000, 11, 0, 1.43},
        {"exactly twice the level time", 0, 1, 0, 7000, 2, 0, 2},
        {"exactly the level time", 10, 1, 0, 21000, 10, 21000, 0},
        {"short of the level", 10, 1, 500, 1000, 10, 1500, 0},
        {"negative time restarts at 0", 10, 1, -800, 1000, 10, 1000, 0},
        // r = 4.76: d = 126875, h = floor(sqrt(129.64) x sqrt 2) = 16, g = 6; the time used, 157500,
        // is more than the span, so the time left is clamped to 0.
        {"long span", 10, 1, 0, 100000, 16, 0, 6},
        {"long span from level 0", 0, 1, 0, 350000, 20, 0, 20},
        {"fourteen days at five times the speed", 0, 5, 0, 14.0 * 86400000, 2629, 0, 2629},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingGame game;
        Training& speed = game.At(Trainings::Speed);
        speed.BaseLevel = c.level;
        speed.SpeedMulti = c.speedMulti;
        speed.CurrentTime = c.currentTime;
        speed.UpdateProgress(c.ms, game.state, nullptr);
        EXPECT_EQ(speed.BaseLevel, CDouble(c.wantLevel));
        EXPECT_EQ(speed.CurrentTime, CDouble(c.wantCurrentTime));
        EXPECT_EQ(game.state.Statistic->WeeklyStats, CDouble(c.wantWeekly));
        // A level gained in this step does not show here yet: after going from 10 to 11 the value
        // is still 21000, not 22750.
        EXPECT_EQ(speed.TotalTimeMs, CDouble(3500 * (1 + 0.5 * c.level)));  // of the level it started
        EXPECT_EQ(game.Active(), "0");
    }
}

TEST(TrainingTest, OnlyALongSpanWritesToTheReport) {
    TrainingGame game;
    Training& speed = game.At(Trainings::Speed);
    speed.BaseLevel = 10;
    std::string report = "before\n";
    // At 21000 ms for level 10 this is 4.76 level times, a long span. The line is appended, so the
    // text already in the report stays.
    speed.UpdateProgress(100000, game.state, &report);
    EXPECT_EQ(report, "before\nSpeed was increased by 6 levels.\n");

    // Level 16 takes 3500 x 9 = 31500 ms. The step brings 4 levels, to level 20, whose 3500 x 11 =
    // 38500 ms sets the size of the next step.
    speed.UpdateProgress(31500 * 3.2, game.state, &report);  // 3.2 times level 16's time
    speed.UpdateProgress(38500 * 1.5, game.state, &report);  // 1.5 times level 20's: no line
    EXPECT_EQ(speed.BaseLevel, CDouble(21));
    EXPECT_EQ(report, "before\nSpeed was increased by 6 levels.\nSpeed was increased by 4 levels.\n");
}

// With Off the training's own target decides; with One a level-up is enough; with Five and Ten the
// level-up has to end on a round level, such as 5 for Five or 10 for Ten.
TEST(TrainingTest, AutoMoveDecidesWhenALevelUpHandsOver) {
    struct Case {
        TrainingAutoMove autoMove;
        double level, nextAt;
        double levelTimes;  // the step as a multiple of the level's time
        double wantLevel;
        bool wantMoved;
    };
    const Case cases[] = {
        {TrainingAutoMove::Off, 4, 0, 1.2, 5, false},  // no target: never moves on by itself
        {TrainingAutoMove::Off, 4, 5, 1.2, 5, true},   // target reached by this level-up
        {TrainingAutoMove::Off, 4, 7, 1.2, 5, false},  // target not reached yet
        {TrainingAutoMove::Off, 4, 3, 1.2, 4, true},   // target already reached: moves on, no progress
        {TrainingAutoMove::Off, 4, 5, 0.5, 4, false},  // no level-up
        {TrainingAutoMove::One, 3, 0, 1.2, 4, true},
        {TrainingAutoMove::One, 4, 0, 0.5, 4, false},  // no level-up
        {TrainingAutoMove::Five, 4, 0, 1.2, 5, true},
        {TrainingAutoMove::Five, 5, 0, 1.2, 6, false},
        {TrainingAutoMove::Five, 9, 0, 2, 11, false},   // 9 to 11 passes 10 but ends on 11
        {TrainingAutoMove::Five, 5, 3, 1.2, 6, false},  // a reached target plays no part
        {TrainingAutoMove::Ten, 9, 0, 1.2, 10, true},
        {TrainingAutoMove::Ten, 4, 0, 1.2, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.autoMove) + " from " + CDouble(c.level).ToString() + " target " +
                     CDouble(c.nextAt).ToString());
        TrainingGame game;
        game.state.GameSettings->AutoMove = c.autoMove;
        // TrainingGame starts with Speed active; left on, it would put a 0 in front of every
        // expected Active() text.
        game.At(Trainings::Speed).IsActive = false;
        Training& sense = game.At(Trainings::Sense);
        sense.IsActive = true;
        sense.BaseLevel = c.level;
        sense.NextAt = c.nextAt;
        sense.CurrentTime = 100;
        const CDouble levelTime = CDouble(3500) * (CDouble(1) + CDouble(0.5) * sense.BaseLevel);
        // The 100 ms already on the clock are taken off, so the total is exactly the wanted
        // multiple: at level 4, 1.2 x 10500 - 100 = 12500 ms.
        sense.UpdateProgress(levelTime * CDouble(c.levelTimes) - CDouble(100), game.state, nullptr);
        EXPECT_EQ(sense.BaseLevel, CDouble(c.wantLevel));
        EXPECT_EQ(game.Active(), c.wantMoved ? "3" : "2");
        // Handing over clears the time, also where the target was already reached and no level was
        // gained.
        if (c.wantMoved) {
            EXPECT_EQ(sense.CurrentTime, CDouble(0));
        }
    }
}

// A training before the last hands over to its neighbour even if that one's target is reached.
// After Idea, Off searches from Speed onwards for a training whose target is not reached and may
// find none, while One, Five and Ten go back to Speed without looking at targets.
TEST(TrainingTest, MoveToNextStartsTheNextOrWrapsToTheFirstUnfinished) {
    struct Case {
        const char* name;
        Trainings from;
        TrainingAutoMove autoMove;
        double nextAt[7];  // targets; every training is at level 10
        const char* wantActive;
    };
    const Case cases[] = {
        {"the next, whatever its target",
         Trainings::Sense,
         TrainingAutoMove::Off,
         {0, 0, 0, 5, 0, 0, 0},
         "3"},
        {"after the last, the first unfinished",
         Trainings::Idea,
         TrainingAutoMove::Off,
         {5, 10, 20, 0, 0, 0, 0},
         "2"},
        {"a training without a target is unfinished",
         Trainings::Idea,
         TrainingAutoMove::Off,
         {5, 10, 10, 0, 5, 5, 5},
         "3"},
        {"every target reached: none", Trainings::Idea, TrainingAutoMove::Off, {5, 10, 10, 1, 2, 3, 10}, ""},
        {"auto-move wraps to Speed", Trainings::Idea, TrainingAutoMove::One, {5, 5, 5, 5, 5, 5, 5}, "0"},
        {"also with Five", Trainings::Idea, TrainingAutoMove::Five, {5, 5, 5, 5, 5, 5, 5}, "0"},
        {"and Ten", Trainings::Idea, TrainingAutoMove::Ten, {0, 0, 0, 0, 0, 0, 0}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingGame game;
        game.state.GameSettings->AutoMove = c.autoMove;
        for (size_t i = 0; i < 7; ++i) {
            // With every training at level 10, targets from 1 to 10 are reached, 20 is not, and 0
            // means there is no target.
            game.state.PlayerTrainings[i]->BaseLevel = 10;
            game.state.PlayerTrainings[i]->NextAt = c.nextAt[i];
            game.state.PlayerTrainings[i]->IsActive = false;
        }
        Training& from = game.At(c.from);
        from.IsActive = true;
        from.CurrentTime = 1234;
        from.MoveToNext(game.state);
        EXPECT_EQ(game.Active(), c.wantActive);
        // Cleared in every case, even when no training follows.
        EXPECT_EQ(from.CurrentTime, CDouble(0));
    }
}

TEST(TrainingTest, SpeedMultiChainsUpgradePotionMasterFairiesAndAchievements) {
    ScopedGame game;
    App::State->AchievementMulti = 1.1;
    TrainingGame own;  // a state other than the running one, as in a catch-up
    GameState& state = own.state;
    state.AchievementMulti = 5;  // not read: the achievements count from the running game
    // A percentage: 150 is a factor of 1.5. The master's stats are bonuses in percent on top of
    // 100, so Taste 20 gives 1.2.
    state.Upgrades->TrainingSpeed = 150;
    state.Master->Taste = 20;
    state.Master->Speed = 50;  // another stat's bonus
    Training& taste = own.At(Trainings::Taste);

    taste.UpdateSpeedMulti(state);
    EXPECT_EQ(taste.SpeedMulti, CDouble(1.5 * 1.2 * 1.1));

    state.Upgrades->TrainingPotionActive = true;
    taste.UpdateSpeedMulti(state);
    // The potion doubles the speed, from 1.98 to 3.96.
    EXPECT_EQ(taste.SpeedMulti, CDouble(1.5 * 2 * 1.2 * 1.1));

    auto fairy = std::make_shared<Fairy>();
    fairy->Skill1 = FairySkill::Training;
    fairy->Magic = 300;  // a boost of 3 percent
    fairy->IsUnlocked = true;
    auto locked = std::make_shared<Fairy>();
    locked->Skill1 = FairySkill::Training;
    // Far more magic than the unlocked fairy has, so counting a locked one would clearly change
    // the product.
    locked->Magic = 50000;
    state.Fairies = {fairy, locked};
    taste.UpdateSpeedMulti(state);
    // EXPECT_DOUBLE_EQ leaves room for a few units in the last place, as the order in which the
    // factors are multiplied can change the rounding.
    EXPECT_DOUBLE_EQ(taste.SpeedMulti.Value(), 1.5 * 2 * 1.2 * 1.03 * 1.1);

    // The speed acts on the progress, and the display shows the real time.
    taste.BaseLevel = 10;
    taste.UpdateProgress(1000, state, nullptr);
    // About 4079 ms, well short of the 21000 ms of level 10, so no level-up clears the time and
    // the product can be read here.
    EXPECT_DOUBLE_EQ(taste.CurrentTime.Value(), 1000 * 1.5 * 2 * 1.2 * 1.03 * 1.1);

    own.At(Trainings::Speed).UpdateSpeedMulti(state);
    // Speed takes its own bonus of 50 percent, 1.5, in place of Taste's 1.2; the other factors are
    // the same for both.
    EXPECT_DOUBLE_EQ(own.At(Trainings::Speed).SpeedMulti.Value(), 1.5 * 2 * 1.5 * 1.03 * 1.1);
    Training unknown;
    unknown.Type = static_cast<Trainings>(9);  // no master bonus
    unknown.UpdateSpeedMulti(state);
    EXPECT_DOUBLE_EQ(unknown.SpeedMulti.Value(), 1.5 * 2 * 1.03 * 1.1);
}

TEST(TrainingTest, DisplayTextsShowTheLevelsProgressInRealTime) {
    Training training = *Training::Initial()[0];
    training.BaseLevel = 10;
    // Setting BaseLevel does not touch TotalTimeMs, so Init has to work it out again before the
    // texts are read.
    training.Init();  // 21000 ms
    training.CurrentTime = 5250;
    training.SpeedMulti = 2;
    EXPECT_FLOAT_EQ(training.Progress(), 0.25f);
    EXPECT_EQ(training.PercentText(), "25%");
    // Times are divided by the speed and cut off, not rounded: 21000 / 2 = 10500 ms reads as 10
    // sec, and (21000 - 5250) / 2 = 7875 ms as 7.87 sec.
    EXPECT_EQ(training.TotalTime(), "10 sec");
    EXPECT_EQ(training.TimeLeft(), "7.87 sec");
    EXPECT_EQ(training.TimeDescription(), "\n\nTotal time for lv up: 10 sec - Time left: 7.87 sec");

    training.CurrentTime = 20999;  // truncated, not rounded
    EXPECT_EQ(training.PercentText(), "99%");
    training.SpeedMulti = 0.01;
    // 21000 / 0.01 = 2100000 ms, long enough for the text to switch to minutes and seconds.
    EXPECT_EQ(training.TotalTime(), "35:00 min");
}

}  // namespace
