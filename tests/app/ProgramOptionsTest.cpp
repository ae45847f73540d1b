/*
 * Feeds ProgramOptions::Parse whole command lines and checks the status, options, message and
 * error flag that come back. A Parsed does its one parse while being constructed, so a test builds
 * one for each command line and then only reads its fields. Status -1 lets the program go on, 0
 * ends it well with a text that was asked for, and a positive status ends it with an error.
 */
#include "app/ProgramOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

struct Parsed {
    explicit Parsed(std::vector<std::string> args) {
        // The first entry takes the place of the program's name. The pointers borrow the strings
        // of args, which live only until the constructor returns, so Parse has to be called in
        // here.
        std::vector<const char*> argv = {"velmora"};
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        status = ProgramOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, message, toError);
    }
    ProgramOptions options;
    std::string message;
    bool toError = false;
    int status = 0;
};

}  // namespace

TEST(ProgramOptions, ReadsTheRunsOptionsBesideTheConfiguration) {
    Parsed none({});
    EXPECT_EQ(none.status, -1);
    EXPECT_FALSE(none.options.headless);
    EXPECT_EQ(none.options.frames, 0);
    EXPECT_EQ(none.options.scene, "Main");
    EXPECT_EQ(none.options.config.Window.Width, 1200);

    // --fps and --width land in the configuration's Window, the others in fields of the options
    // themselves.
    Parsed all({"--headless", "--fast", "--frames", "900", "--fps", "30", "--scene", "Battle", "--state-file",
                "/tmp/state.txt", "--renderer", "software", "--width", "800"});
    ASSERT_EQ(all.status, -1) << all.message;
    EXPECT_TRUE(all.options.headless);
    EXPECT_TRUE(all.options.fast);
    EXPECT_EQ(all.options.frames, 900);
    EXPECT_EQ(all.options.scene, "Battle");
    EXPECT_EQ(all.options.stateFile, "/tmp/state.txt");
    EXPECT_EQ(all.options.renderer, "software");
    EXPECT_EQ(all.options.config.Window.TargetFrameRate, 30);
    EXPECT_EQ(all.options.config.Window.Width, 800);
    // An absent --clock-start leaves 0; giving 0 explicitly is one of the mistakes below.
    EXPECT_EQ(all.options.clockStartSec, 0);

    Parsed clock({"--headless", "--fast", "--clock-start", "1700000000"});
    ASSERT_EQ(clock.status, -1) << clock.message;
    EXPECT_EQ(clock.options.clockStartSec, 1700000000);
}

TEST(ProgramOptions, MistakesStopTheProgramWithAMessage) {
    const std::vector<std::vector<std::string>> mistakes = {
        {"--frames", "0"},
        {"--frames", "-5"},
        {"--frames", "many"},
        {"--scene", "../secrets"},
        {"--scene", "scenes/Main"},
        {"--scene", ".hidden"},
        {"--no-such-option"},
        {"--frames", "1e308"},
        {"--frames", "2.5"},
        {"--frames", "99999999999999999999999999"},
        {"--frames", std::string(309, '9')},
        // The clock of a fast run only, at a time a time server could answer.
        {"--clock-start", "1700000000"},
        {"--fast", "--clock-start", "1700000000000"},
        {"--fast", "--clock-start", "0"},
        {"--fast", "--clock-start", "soon"},
    };
    for (const auto& args : mistakes) {
        // An option standing alone, such as --no-such-option, has no args[1] to read.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        Parsed parsed(args);
        EXPECT_GT(parsed.status, 0);
        EXPECT_TRUE(parsed.toError);
        EXPECT_FALSE(parsed.message.empty());
        // Says what is wrong without a screenful of digits (the largest double has 309).
        size_t run = 0;
        size_t longest = 0;
        for (char c : parsed.message) {
            // Counts digits in a row and starts again at any other character: "a12b345" gives 1,
            // 2, 0, 1, 2, 3, so longest ends at 3. The cast matters because isdigit is undefined
            // for negative char values.
            run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, 19u) << parsed.message;
    }
    Parsed help({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_FALSE(help.toError);
    EXPECT_NE(help.message.find("--headless"), std::string::npos);
    Parsed version({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.message.find("Velmora"), std::string::npos);
}
