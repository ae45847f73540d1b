#include "engine/services/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Paths.h"
#include "tests/support/LogCapture.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every field, so that "nothing changed" means nothing.
std::string Describe(const Config& c) {
    std::ostringstream text;
    text << c.TimeServerUrl << '|' << c.SaveServerUrl << '|' << c.PointsServerUrl << '|' << c.GameCode << '|'
         << c.SupportMail << '|' << c.WikiUrl << '|' << c.WikiName << '|' << c.ChatUrl << '|'
         << c.OtherGamesUrl << '|' << c.TestModeCode << '|' << c.Platform << '|' << c.AndroidUserId << '|'
         << c.ConnectTimeoutSeconds << '|' << c.RequestTimeoutSeconds << '|' << c.Window.Width << '|'
         << c.Window.Height << '|' << c.Window.FullScreen << '|' << c.Window.VSync << '|'
         << c.Window.TargetFrameRate << '|' << c.Window.FixedDeltaTime;
    return text.str();
}

}  // namespace

TEST(Config, DefaultsAreCompleteAndPassTheirOwnChecks) {
    Config c;
    EXPECT_TRUE(EndsWith(c.SaveServerUrl, "games/kesh/php/"));
    EXPECT_TRUE(EndsWith(c.PointsServerUrl, "ombra/"));
    // Out of the box this computer's clock measures the time away: there is no time server to ask.
    EXPECT_EQ(c.TimeServerUrl, Config::ComputerClock);
    EXPECT_EQ(Config::CheckTimeServer(c.TimeServerUrl), "");
    for (const std::string* url : {&c.SaveServerUrl, &c.PointsServerUrl}) {
        EXPECT_EQ(Config::CheckServerUrl(*url), "") << *url;
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
    }
    for (const std::string* url : {&c.WikiUrl, &c.ChatUrl, &c.OtherGamesUrl}) {
        EXPECT_EQ(Config::CheckLinkUrl(*url), "") << *url;
    }
    EXPECT_EQ(Config::CheckGameCode(c.GameCode), "");
    EXPECT_EQ(Config::CheckMailAddress(c.SupportMail), "");
    EXPECT_EQ(c.Platform, "Android");
    EXPECT_EQ(c.AndroidUserId, "");
    EXPECT_GT(c.ConnectTimeoutSeconds, 0);
    EXPECT_GE(c.RequestTimeoutSeconds, c.ConnectTimeoutSeconds);
    EXPECT_EQ(c.Window.FixedDeltaTime, 0.02);
    EXPECT_EQ(Describe(Config::Current()), Describe(c));
}

TEST(Config, FileValuesReplaceTheDefaults) {
    Config c;
    std::vector<std::string> problems = c.ReadToml(R"(
[servers]
time = "http://127.0.0.1:8080"
save = "https://saves.example.org/games/kesh/php/"
game_code = "0123456789abcdef0123456789abcdef0123"
request_timeout_seconds = 2.5
connect_timeout_seconds = 1

[links]
support_mail = "help@example.org"

[platform]
name = "Steam"
android_user_id = "g:1234"

[window]
width = 1920
fullscreen = true
vsync = false
fixed_dt = 0.01
)",
                                                   "config.toml");
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(c.TimeServerUrl, "http://127.0.0.1:8080/");  // a base address always ends in "/"
    EXPECT_EQ(c.SaveServerUrl, "https://saves.example.org/games/kesh/php/");
    EXPECT_EQ(c.GameCode, "0123456789abcdef0123456789abcdef0123");
    EXPECT_EQ(c.RequestTimeoutSeconds, 2.5);
    EXPECT_EQ(c.ConnectTimeoutSeconds, 1.0);
    EXPECT_EQ(c.SupportMail, "help@example.org");
    EXPECT_EQ(c.Platform, "Steam");
    EXPECT_EQ(c.AndroidUserId, "g:1234");
    EXPECT_EQ(c.Window.Width, 1920);
    EXPECT_EQ(c.Window.Height, 750);
    EXPECT_TRUE(c.Window.FullScreen);
    EXPECT_FALSE(c.Window.VSync);
    EXPECT_EQ(c.Window.FixedDeltaTime, 0.01);
    EXPECT_EQ(c.PointsServerUrl, Config().PointsServerUrl);

    // Back to this computer's clock, which is a word, not an address.
    EXPECT_TRUE(c.ReadToml("[servers]\ntime = \"local\"\n", "config.toml").empty());
    EXPECT_EQ(c.TimeServerUrl, "local");
}

TEST(Config, AFileThatDoesNotParseIsReportedWithItsLineAndChangesNothing) {
    std::string folder = Paths::ConfigDir();
    Paths::EnsureDir(folder);
    std::string path = folder + "/broken.toml";
    const std::string text =
        "[servers]\nsave = \"https://a.example/games/kesh/php/\"\ngame_code = \"unterminated\n";
    std::ofstream(path) << text;

    LogCapture log;
    Config c;
    std::vector<std::string> problems = c.ReadFile(path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 3"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("defaults are used"), std::string::npos) << problems[0];
    EXPECT_TRUE(log.Contains("line 3"));
    EXPECT_EQ(Describe(c), Describe(Config()));

    std::ifstream again(path);
    std::stringstream kept;
    kept << again.rdbuf();
    EXPECT_EQ(kept.str(), text);  // never rewritten
}

TEST(Config, ABadValueKeepsItsDefaultAndNamesItsLine) {
    struct Case {
        const char* toml;
        const char* expected;
    };
    const Case cases[] = {
        {"[servers]\nsave = \"ftp://files.example.org/games/kesh/php/\"", "http:// or https://"},
        {"[servers]\ntime = \"https://\"", "host"},
        {"[servers]\ntime = \"Local\"", "\"local\" for this computer's clock"},
        {"[servers]\ntime = \"\"", "\"local\" for this computer's clock"},
        {"[servers]\npoints = \"https://a.example/ombra/?x=1\"", "without"},
        {"[servers]\ngame_code = \"too-short\"", "36 characters"},
        {"[servers]\nconnect_timeout_seconds = -1", "more than 0"},
        {"[servers]\nrequest_timeout_seconds = 1e30", "at most 86400"},
        {"[servers]\nrequest_timeout_seconds = \"30\"", "number"},
        {"[links]\nsupport_mail = \"help@example.org?subject=hi\"", "mail address"},
        {"[links]\nwiki = \"javascript:alert(1)\"", "http:// or https://"},
        {"[platform]\nname = \"Xbox\"", "Kongregate"},
        {"[platform]\nname = 2", "text"},
        {"[window]\nwidth = \"wide\"", "whole number"},
        {"[window]\nfullscreen = \"yes\"", "true or false"},
        {"[window]\nfixed_dt = 0", "at least 0.001"},
        {"[window]\nfixed_dt = 0.0009", "at least 0.001"},
        // 36 bytes, but 18 characters.
        {"[servers]\ngame_code = \"ääääääääääääääääää\"", "36 characters"},
        {"[window]\ncolour = \"blue\"", "not a known setting"},
        {"window = 3", "not a known section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toml);
        Config config;
        // A line of padding first, so that the reported line is not simply the first one.
        std::vector<std::string> problems = config.ReadToml(std::string("\n") + c.toml, "settings.toml");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("settings.toml line"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
        EXPECT_EQ(Describe(config), Describe(Config()));
    }
}

TEST(Config, GoodValuesBesideABadOneStillApply) {
    Config c;
    std::vector<std::string> problems = c.ReadToml(
        "[platform]\nname = \"Kongregate\"\n[window]\nheight = -5\nvsync = false\n", "config.toml");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 4"), std::string::npos) << problems[0];
    EXPECT_EQ(c.Platform, "Kongregate");
    EXPECT_EQ(c.Window.Height, 750);
    EXPECT_FALSE(c.Window.VSync);
}

TEST(Config, AMissingFileIsNoProblem) {
    Config c;
    EXPECT_TRUE(c.ReadFile(Paths::ConfigDir() + "/does-not-exist.toml").empty());
    EXPECT_EQ(Describe(c), Describe(Config()));
}

TEST(Config, AFileThatCannotBeReadIsReportedAndChangesNothing) {
    // A folder in the file's place cannot be read whoever runs the test (root reads any file).
    std::string path = Paths::ConfigDir() + "/folder.toml";
    Paths::EnsureDir(path);
    LogCapture log;
    Config c;
    std::vector<std::string> problems = c.ReadFile(path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot be read"), std::string::npos) << problems[0];
    EXPECT_TRUE(log.Contains("folder.toml cannot be read"));
    EXPECT_EQ(Describe(c), Describe(Config()));
}

TEST(Config, InstallReplacesTheCurrentConfiguration) {
    Config changed;
    changed.Platform = "Steam";
    Config::Install(changed);
    EXPECT_EQ(Config::Current().Platform, "Steam");
    Config::Install(Config());
    EXPECT_EQ(Config::Current().Platform, "Android");
}
