#pragma once

#include <string>
#include <string_view>

#include "core/CDouble.h"
#include "core/Serializer.h"

class GameState;

// A levelled research timer that costs money while it runs: a recipe's quality or speed research,
// or a theme's research. Only the level, the running flag, the gathered time and the target are
// saved; cost and time per level are put in place for the screens by the rebuild after loading and
// wherever a research is made or reset (SetLevelFigures), and computed again by the first tick.
class Research : public Serializer {
public:
    Research() = default;
    // The defaults, then the record.
    explicit Research(std::string_view base64String);

    // Record: Level; IsActive; CurrentTime; NextAt.
    std::string Serialize() override;
    void Deserialize(std::string_view base64String) override;
    // "Level: " followed by the level, for debugging.
    std::string ToString() const;
    // Recomputes SpeedMulti: the research-speed upgrade of `state` (doubled under the research potion)
    // times its research fairies' factor, times the master's research bonus and the achievement
    // multiplier of the running game (App::State).
    void UpdateSpeedMulti(GameState& state);
    // The level curve at the current level, a level below 0 first lifted to 0 with an error line: the
    // speed, the research time of the next level ((1 + Level) x baseTimeMs, a quarter of it below level
    // 50) and the money per second (((Level + 1) x LevelCostMulti + 1)^1.1 x baseCost / 10000 x
    // Upgrades::BuyCost x SpeedMulti, so the money for a level does not depend on the speed). Every
    // caller passes LevelCostMulti 1.
    void Init(GameState& state, const CDouble& baseCost, const CDouble& baseTimeMs, double LevelCostMulti);
    // The research speed of every research of `state` in its own game: as UpdateSpeedMulti, with the
    // master and the achievements of `state` also while another game still runs (a load reads a state
    // while the game it replaces runs).
    static CDouble SpeedOf(const GameState& state);
    // The level curve of Init for the screens, at `speed` (SpeedOf the research's game), put in place for
    // a research that no tick has initialised since it was made or read: its bar, costs and times are
    // those of its level from the first frame, not the defaults a record leaves. It does not count as the
    // initialisation: a running research is still initialised by its first tick, in the game that runs
    // then, so that tick charges and gathers exactly what it would have. Does nothing to an initialised
    // research.
    void SetLevelFigures(GameState& state, const CDouble& speed, const CDouble& baseCost,
                         const CDouble& baseTimeMs);
    // One tick of `ms` milliseconds of an active research: pays ms x Cost / 1000 from the state's money
    // and gathers ms x SpeedMulti of research time; once the time of the next level is full, gains one
    // level or more at once (the time beyond them is dropped) and reinitialises the curve. A tick that
    // would run past the target level pays only for the time up to it. Returns the levels gained; -1
    // when the research stops because its target is reached (nothing is paid); 0 otherwise, also when
    // the money does not cover the charge or a level takes no time (the research then stops, unpaid; the
    // latter with an error line). `builder`, when given, gets the line InfoText + InfoTextEnd +
    // " gained N levels.\n". The name comes in two parts, joined only for a line that is written: the
    // live step runs every 50 ms.
    CDouble UpdateProgress(const CDouble& ms, GameState& state, std::string* builder,
                           std::string_view InfoText, std::string_view InfoTextEnd = {});

    // The share of the current level done, 0 to 1; "NN%" of it, cut to a whole number.
    float Progress() const;
    std::string PercentText() const;
    // Durations of the level and of what is left of it at the current speed ("05:07 min").
    std::string TotalTimeText() const;
    std::string TimeLeftText() const;
    // "\nTotal time for lv up: " + TotalTimeText + " - Time left: " + TimeLeftText.
    std::string TimeDescription() const;
    // Money for the whole level, money still to pay for it, money per minute of running.
    CDouble CostTotal() const;
    CDouble CostLeft() const;
    CDouble CostMin() const;
    // The research screen's tooltips: the costs of the level and TimeDescription; the theme form
    // starts with the popularity multiplier of the level.
    std::string TooltipInfo() const;
    std::string TooltipInfoTheme() const;

    CDouble Level = 0;            // level reached, a whole number
    bool IsActive = false;        // runs and is paid
    CDouble CurrentTime = 0;      // research time gathered towards the next level (ms x speed)
    CDouble NextAt = 0;           // target level at which it stops; 0 = no target
    CDouble BaseCost = 10000;     // base cost of the level curve
    CDouble BaseTimeMs = 10000;   // base time of the level curve, ms
    CDouble Cost = 10000;         // money per second of running
    CDouble TotalTimeMs = 10000;  // research time the next level needs
    CDouble SpeedMulti = 1;       // research speed multiplier
    bool IsInitialized = false;   // Init computed the level curve since the object was made or read

private:
    // The level curve of Init at the speed `speed`, without marking the research initialised.
    void SetCurve(GameState& state, const CDouble& speed, const CDouble& baseCost, const CDouble& baseTimeMs,
                  double LevelCostMulti);
    // The levels a tick gains once `gathered` research time is reached (at least TotalTimeMs), cut at
    // the target: the ratio itself up to two levels' time, else the closed form for many levels.
    CDouble Gain(const CDouble& gathered) const;
    // Whether gathering `gathered` lifts the level to the target.
    bool ReachesTarget(const CDouble& gathered) const;
    // The least research time from CurrentTime up to `gathered` at which the target is reached; the
    // target must be reached at `gathered`.
    CDouble TimeAtTarget(const CDouble& gathered) const;
};
