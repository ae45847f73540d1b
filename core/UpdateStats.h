#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/CDouble.h"
#include "engine/Component.h"

class GameState;
class HttpRequest;
class Recipe;

// The frame driver of the main scene. When it starts it asks the server for its time, keeps the screen
// awake and signs in to the phone's game-services account; every frame it runs start-up part 2 while
// that is armed, feeds the frame time to the game's time steps, saves every 30 s, asks for an online save
// every 900 s and refreshes the server clock every 1800 s; at quit it records the closing time and saves.
//
// Its state is static, so a reload of the main scene keeps the timers, and the start-up catch-up happens
// once per process.
class UpdateStats : public Component {
public:
    // The server-time routine has started the catch-up (at start-up or after a duel). While set, the
    // component's start does nothing and later answers only move the clock.
    static inline bool HasStartedOfflineCalc = false;
    // Set by the battle screen when it returns to the main scene; consumed by the next frame.
    static inline bool StartOfflineCalcAfterBattle = false;
    // Seconds gathered toward the 30 s, 900 s and 1800 s steps.
    static inline CDouble AutoSaveTimer = 0;
    static inline CDouble AutoOnlineSaveTimer = 0;
    static inline CDouble GetServerTimeTimer = 0;
    // Seconds gathered toward the next short (0.05 s) and middle (0.5 s) step.
    static inline CDouble ShortTimer = 0;
    static inline CDouble LongTimer = 0;
    // Seconds gathered in idle mode toward the next 15 s of live steps.
    static inline CDouble AfkTimer = 0;
    // While set, App::SaveGameState and the 900 s online save do nothing (a recipe is being edited),
    // except the saves at pause and at quit.
    static inline bool StopAutoSave = false;
    // During that edit: the recipe being edited and a copy of it as it was when the edit began. The
    // saves at pause and at quit store the copy in the edited recipe's place.
    static inline std::shared_ptr<Recipe> EditedRecipe;
    static inline std::shared_ptr<Recipe> EditedRecipeSnapshot;
    // Idle mode, switched by the main screen's idle view: the game runs 15 s of live steps at a time.
    // The steps themselves do not depend on it.
    static inline bool IsAfkMode = false;
    // The live steps: a short step of 50 ms, a middle step of 500 ms after every tenth short one; the
    // idle step runs the 300 short steps (and 30 middle ones) of the 15 s it gathers at once.
    static constexpr int32_t ShortStepMs = 50;
    static constexpr int32_t MiddleStepMs = 500;
    static constexpr int32_t ShortStepsPerMiddleStep = MiddleStepMs / ShortStepMs;
    static constexpr int32_t IdleStepSec = 15;
    static constexpr int32_t IdleShortSteps = IdleStepSec * 1000 / ShortStepMs;
    // The origin of the device clock's Unix seconds, 1970-01-01 00:00:00 UTC, in Unix seconds.
    static constexpr int64_t Jan1st1970 = 0;
    // Seconds of frames since App::ServerTimeSec last stood for the server's time of the moment: the wait
    // between an answer and its use, then whatever the clock has not been moved on by (MoveClockOn). The
    // server's time now is the clock plus this age.
    static inline double ServerTimeAgeSec = 0;
    // The waits between the server's answer and its use: at start-up, after a duel and for the half-hour
    // refresh; after a resume.
    static constexpr double AnswerWaitSec = 3;
    static constexpr double ResumeAnswerWaitSec = 0.5;
    // A frame that comes this much later (or earlier) by the device clock than the frame time says: the
    // computer slept, the process was stopped, or the clock was set. The time no frame ran is caught up by
    // the clock's answer, as after a pause.
    static constexpr double ClockJumpSec = 5;
    // The longest time away one catch-up runs (14 days); beyond it the time is dropped.
    static constexpr int64_t LongestCatchUpSec = 14 * 86400;
    // Base address of the time server, to which the request appends "servertime.php?action=getservertime";
    // or Config::ComputerClock, when this computer's clock answers in the server's place. Set once at
    // start from the program's configuration.
    static inline std::string TimeServerUrl;

    // The seconds of frames the engine has run, by which the age of an answer is measured from its reply.
    static double FrameTimeSec();
    // Whole seconds from 1970-01-01 00:00:00 UTC to the device clock's current time.
    static int64_t CurrentTimeSec();
    // The address of the server-time request.
    static std::string ServerTimeRequestUrl();
    // Whether this computer's clock answers the server-time request (no time server is configured).
    static bool UsesComputerClock();
    // Starts the server-time request. With this computer's clock the request is answered at once with
    // CurrentTimeSec() as its body, so that the answer goes through the same waits, checks and log lines
    // as a server's.
    static std::shared_ptr<HttpRequest> RequestServerTime();
    // The time away in seconds: `serverTimeSec` - `closedSec`, held at the 64-bit limits (a closing time
    // read from a damaged save can lie anywhere).
    static int64_t TimeAwaySec(int64_t serverTimeSec, int64_t closedSec);
    // The server times taken as plausible, in Unix seconds: from 2000-01-01 to before 3000-01-01. A
    // time outside them (0, a time in milliseconds, the 64-bit limit) is no answer, and sums of such
    // times stay far from the 64-bit limits.
    static constexpr int64_t EarliestServerTimeSec = 946684800;
    static constexpr int64_t LatestServerTimeSec = 32503680000;
    // Reads a server-time reply: Unix seconds as decimal text (surrounding white space allowed), within
    // the plausible times above. False, leaving `seconds` alone, for anything else.
    static bool ParseServerTime(const std::string& body, int64_t& seconds);
    // `timeSec` moved on by the whole seconds of `seconds` (fraction dropped; nothing for 0 or less),
    // held at the 64-bit limit.
    static int64_t AddSeconds(int64_t timeSec, double seconds);

    // The server clock moved on by the whole seconds of its age (ServerTimeAgeSec keeps the fraction), so
    // that it stands for the moment now; nothing while it is unknown (0).
    static void MoveClockOn();

    // Records the closing time TimeSecGameClosed (server clock, Unix s) the next catch-up measures from, as
    // the moment now: the recorded one moved on by the seconds the frames have run live since
    // (RanSinceClosedSec), so that time away not caught up yet stays to be caught up and no second is
    // counted twice, whether or not the server clock is known; when none is recorded yet, the server clock
    // moved on by its age, once it is known. With `device`, TimeSecGameClosedOffline takes the device
    // clock too. Both stand back by the whole seconds the idle view has gathered in AfkTimer and not run
    // yet (kept there after Back too, until the view opens again): the state holds nothing of them, so a
    // save that a quit or a crash leaves must have them caught up.
    static void RecordClosingTime(GameState& state, bool device = false);
    // Every catch-up of the time away ends here, whether it ran seconds, found none or found a negative
    // time (`caughtSec`, the seconds it was handed): the check is done (App::OfflineStatsChecked), and the
    // closing times stand for the moment now, so that the 30 s step goes on moving them. By the server
    // clock when it is known (a closing time ahead of the clock is taken back to it), else moved on by the
    // frames run and `caughtSec`; a device closing time that was recorded takes the device clock.
    static void CatchUpDone(GameState& state, int64_t caughtSec);
    // A catch-up of `state` from its recorded closing time has run the seconds it stood back by: they
    // leave AfkTimer, so the idle view does not run them again.
    static void CatchUpRan(GameState& state);
    // `awaySec`, a time away measured from a closing time, less the whole seconds of `ranLiveSec` that
    // the frames ran live since that closing time was recorded; never below 0 (a time away of 0 or less
    // is returned as it is).
    static int64_t NotRunLiveSec(int64_t awaySec, double ranLiveSec);
    // The seconds from the recorded closing time to the server's time now (App::ServerTimeSec and its age)
    // that no frame ran: negative when the closing time stands ahead of the clock. Needs a known clock
    // and a recorded closing time.
    static double NotRunSec(const GameState& state);
    // Catches up NotRunSec(state) in whole seconds (a time away that the frames ran, or a negative one,
    // only ends the check); the part of a second left runs live, in the next frames.
    static void CatchUpNotRun(GameState& state, bool fromBattle);
    // For a game that no clock has measured yet (no closing time): catches up the frame time since it
    // started (GameState::StartedAtFrameSec) that it did not run live (a duel's scene), and ends the check.
    static void CatchUpSinceTheStart(GameState& state, bool fromBattle);

    // The server-time routine: asks for the server's time, uses it 3 s after the reply and, the first
    // time (or after a duel, `fromBattle`), catches up the time since the closing time that no frame ran.
    // A later answer catches up what no frame ran only when that is more than ClockJumpSec (a sleep
    // that no frame saw), and takes back a closing time that stands ahead of the clock.
    Routine UpdateServerTime(bool fromBattle);
    // The normal step: at most one 50 ms and one 500 ms time step per frame.
    static void NormalMode();
    // The idle step: whenever 15 s have gathered, the live steps of those 15 s (300 short steps and 30
    // middle ones, in live play's order), at most once per frame.
    static void AfkMode();

    // Puts every static back to its process-start value (tests).
    static void ResetStatics();

protected:
    void OnStart() override;
    void OnFrame(double dt) override;
    void OnQuit() override;

private:
    // The game-services sign-in's answer.
    static void OnSignedIn(bool success);
    // Looks at the device clock against the frame time: a jump asks the clock for the time no frame ran.
    void WatchTheClock(double dt);

    // The device clock at this component's last frame, in Unix ms; -1 before its first.
    int64_t lastFrameClockMs_ = -1;
};
