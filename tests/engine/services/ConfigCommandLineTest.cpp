#include "engine/services/ConfigCommandLine.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>

#include "engine/Paths.h"

namespace {

// Parses `args` as a program's command line and resolves the configuration.
struct Parsed {
    explicit Parsed(std::vector<std::string> args) : line(app) {
        std::vector<const char*> argv = {"velmora"};
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        app.parse(static_cast<int>(argv.size()), argv.data());
        config = line.Resolve(&problems);
    }
    CLI::App app{"test"};
    ConfigCommandLine line;
    Config config;
    std::vector<std::string> problems;
};

std::string WriteConfig(const std::string& name, const std::string& text) {
    Paths::EnsureDir(Paths::ConfigDir());
    std::string path = Paths::ConfigDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(ConfigCommandLine, DefaultsThenFileThenCommandLine) {
    std::string path =
        WriteConfig("layers.toml",
                    "[servers]\nsave = \"https://file.example/games/kesh/php/\"\n"
                    "points = \"https://file.example/ombra/\"\n[window]\nwidth = 800\nfullscreen = true\n");
    {
        Parsed p({"--config", path});
        EXPECT_TRUE(p.problems.empty());
        EXPECT_EQ(p.config.SaveServerUrl, "https://file.example/games/kesh/php/");
        EXPECT_EQ(p.config.Window.Width, 800);
        EXPECT_TRUE(p.config.Window.FullScreen);
        EXPECT_EQ(p.config.GameCode, Config().GameCode);
    }
    {
        Parsed p({"--config", path, "--save-server", "http://127.0.0.1:9000/games/kesh/php", "--width",
                  "1024", "--windowed", "--platform", "Steam", "--request-timeout", "4.5", "--no-vsync",
                  // 36 characters in 72 bytes; the shortest fixed step the engine takes.
                  "--game-code", "éééééééééééééééééééééééééééééééééééé", "--fixed-dt", "0.001"});
        EXPECT_EQ(p.config.SaveServerUrl, "http://127.0.0.1:9000/games/kesh/php/");
        EXPECT_EQ(p.config.PointsServerUrl, "https://file.example/ombra/");  // the file still counts
        EXPECT_EQ(p.config.Window.Width, 1024);
        EXPECT_FALSE(p.config.Window.FullScreen);
        EXPECT_FALSE(p.config.Window.VSync);
        EXPECT_EQ(p.config.Platform, "Steam");
        EXPECT_EQ(p.config.RequestTimeoutSeconds, 4.5);
        EXPECT_EQ(p.config.GameCode, "éééééééééééééééééééééééééééééééééééé");
        EXPECT_EQ(p.config.Window.FixedDeltaTime, 0.001);
        EXPECT_EQ(p.config.TimeServerUrl, Config::ComputerClock);
    }
    {
        Parsed server({"--time-server", "http://127.0.0.1:9001"});
        EXPECT_EQ(server.config.TimeServerUrl, "http://127.0.0.1:9001/");
        Parsed local({"--time-server", "local"});
        EXPECT_EQ(local.config.TimeServerUrl, "local");
    }
}

TEST(ConfigCommandLine, ReadsTheDefaultFileWithoutConfigOption) {
    WriteConfig("config.toml", "[platform]\nandroid_user_id = \"from-default-file\"\n");
    Parsed p({});
    EXPECT_EQ(p.line.ConfigPath(), Config::DefaultPath());
    EXPECT_EQ(p.config.AndroidUserId, "from-default-file");
    Parsed overridden({"--android-user-id", "from-command-line"});
    EXPECT_EQ(overridden.config.AndroidUserId, "from-command-line");
    std::filesystem::remove(Config::DefaultPath());
}

TEST(ConfigCommandLine, AMalformedFileStillLetsTheCommandLineApply) {
    std::string path = WriteConfig("malformed.toml", "[servers\nsave = 1\n");
    Parsed p({"--config", path, "--fps", "30"});
    ASSERT_EQ(p.problems.size(), 1u);
    EXPECT_NE(p.problems[0].find("line 1"), std::string::npos) << p.problems[0];
    EXPECT_EQ(p.config.SaveServerUrl, Config().SaveServerUrl);
    EXPECT_EQ(p.config.Window.TargetFrameRate, 30);
}

TEST(ConfigCommandLine, RefusesBadValues) {
    const std::vector<std::vector<std::string>> cases = {
        {"--platform", "Xbox"},
        {"--game-code", "short"},
        {"--save-server", "file:///etc/"},
        {"--connect-timeout", "0"},
        {"--connect-timeout", "1e30"},
        {"--request-timeout", "soon"},
        {"--width", "0"},
        {"--support-mail", "a b@c.d"},
        {"--wiki-url", "javascript:x()"},
        {"--fixed-dt", "2"},
        {"--fixed-dt", "0.0005"},
        {"--fixed-dt", "1e-300"},
        {"--game-code", "ääääääääääääääääää"},
        {"--time-server", "localhost"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_THROW(Parsed p(args), CLI::ParseError);
    }
}
