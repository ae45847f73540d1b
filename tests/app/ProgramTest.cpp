// The real program, started as a player would start it: headless, and without a display.
#include <gtest/gtest.h>

#include <signal.h>

#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"

namespace {

// Generous: the machine running the tests may be busy.
constexpr double Patience = 120;

}  // namespace

// 900 frames at 30 a second make the 30.00 s of game time in the log, however quickly --fast gets
// through them. A headless run counts its frames but draws none.
TEST(Program, AHeadlessRunWithAFrameLimitEndsWellAndLogsItsFrames) {
    ProgramRun run;
    StateFile state(run.folder + "/state.txt");
    std::string error;
    ASSERT_TRUE(run.Start(
        {"--headless", "--fast", "--frames", "900", "--fps", "30", "--state-file", state.Path()}, error))
        << error;
    std::optional<int> status = run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value()) << "the run did not end";
    EXPECT_EQ(*status, 0) << run.Stderr();
    EXPECT_NE(run.Stderr().find("Headless run ended after 900 frames: 30.00 s of game time"),
              std::string::npos)
        << run.Stderr();
    EXPECT_EQ(state.Number("frames"), 900);
    EXPECT_EQ(state.Number("drawn"), 0);
    EXPECT_EQ(state.Get("scene"), "Main");
    EXPECT_EQ(state.Get("quits"), "1") << "the game hears its quit once, as when the window closes";
    // The time server was asked, on the loopback address every test gives the program.
    EXPECT_NE(run.Stderr().find("Web request failed: " + run.servers.BaseUrl()), std::string::npos)
        << run.Stderr();
    // The private config.toml sends every server to the loopback address, so no host name with
    // .example may turn up in the log.
    EXPECT_EQ(run.Stderr().find(".example"), std::string::npos) << run.Stderr();
}

TEST(Program, TheLogTellsTheFrameRateTheRunGoesAtWhichTheMainScreenSets) {
    // The main screen sets 30 frames a second whatever --fps asked for: 600 fast frames are 20 s.
    struct Case {
        const char* fps;
        const char* told;
    };
    // The text for 30 ends in a newline, so it matches only when no bracketed remark follows the
    // rate.
    const Case cases[] = {
        {"20", "The run goes at 30 frames a second (the scene's own rate; 20 were asked for)"},
        {"45", "The run goes at 30 frames a second (the scene's own rate; 45 were asked for)"},
        {"30", "The run goes at 30 frames a second\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--fps ") + c.fps);
        ProgramRun run;
        std::string error;
        ASSERT_TRUE(run.Start({"--headless", "--fast", "--frames", "600", "--fps", c.fps}, error)) << error;
        std::optional<int> status = run.process->WaitFor(Patience);
        ASSERT_TRUE(status.has_value()) << "the run did not end";
        EXPECT_EQ(*status, 0) << run.Stderr();
        const std::string log = run.Stderr();
        EXPECT_NE(log.find(c.told), std::string::npos) << log;
        // Skipped for 30, where the rate asked for is also the real one and the line is rightly
        // there. The bracketed "20 were asked for" does not match, as it lacks the "at" before the
        // number.
        if (std::string(c.fps) != "30") {
            EXPECT_EQ(log.find(std::string("at ") + c.fps + " frames a second"), std::string::npos)
                << "no line claims the rate that was asked for: " << log;
        }
        // The first frame is one of the rate asked for: the scene sets its own as it starts.
        const std::string ended = "Headless run ended after 600 frames: ";
        size_t at = log.find(ended);
        // Has to hold before the next line: substr from a position worked out from npos would read
        // the wrong part of the log.
        ASSERT_NE(at, std::string::npos) << log;
        // stod stops at the first character after the number. Asked for 20, the first frame lasts
        // 0.05 s and the other 599 last 1/30 s, about 20.02 s in all; asked for 45 it is about
        // 19.99 s. Had the rate asked for held throughout, the totals would be 30 s and 13.3 s,
        // far outside the tolerance.
        EXPECT_NEAR(std::stod(log.substr(at + ended.size())), 20, 0.05) << log;
    }
}

TEST(Program, AHeadlessRunEndsCleanlyOnSigterm) {
    ProgramRun run;
    StateFile state(run.folder + "/state.txt");
    std::string error;
    ASSERT_TRUE(run.Start({"--headless", "--state-file", state.Path()}, error)) << error;
    // No --frames is given, so the run goes on until the signal. Three counted frames show that
    // the game loop is turning before SIGTERM is sent. The wait also ends if the process dies
    // early, which the next check tells apart from success without sitting out the full Patience.
    ASSERT_TRUE(WaitUntil([&] { return state.Number("frames") >= 3 || !run.process->Running(); }, Patience))
        << run.Stderr();
    ASSERT_TRUE(run.process->Running()) << run.Stderr();
    kill(run.process->Pid(), SIGTERM);
    std::optional<int> status = run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << run.Stderr();
    EXPECT_EQ(state.Get("quits"), "1");
    EXPECT_NE(run.Stderr().find("SIGTERM received"), std::string::npos) << run.Stderr();
}

TEST(Program, WithoutADisplayItSaysHowToRunItAndFails) {
    ProgramRun run;
    run.env["DISPLAY"] = std::nullopt;
    run.env["WAYLAND_DISPLAY"] = std::nullopt;
    // This goes along with the two display variables because SDL takes the driver it names, and
    // one such as dummy opens a window without any display.
    run.env["SDL_VIDEODRIVER"] = std::nullopt;
    std::string error;
    ASSERT_TRUE(run.Start({"--frames", "1"}, error)) << error;
    std::optional<int> status = run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_NE(run.Stderr().find("no display"), std::string::npos) << run.Stderr();
    EXPECT_NE(run.Stderr().find("velmora --headless"), std::string::npos) << run.Stderr();
}

TEST(Program, AStartSceneThatCannotBeLoadedIsReported) {
    ProgramRun run;
    std::string error;
    // The name is well formed, unlike "../secrets", which is refused while the options are parsed,
    // so the failure comes from loading the scene. Running headless keeps a missing display from
    // being the cause.
    ASSERT_TRUE(run.Start({"--headless", "--frames", "1", "--scene", "NoSuchScene"}, error)) << error;
    std::optional<int> status = run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_NE(run.Stderr().find("\"NoSuchScene\" cannot be loaded"), std::string::npos) << run.Stderr();
}
