/*
 * Checks how addresses are vetted, escaped and handed to the desktop's opener, and how text files
 * are split into lines. No browser starts: ScopedLauncher installs a recording launcher for its
 * scope, and its flags decide whether a launch starts and whether it ends with a failure.
 * OpenUrl() goes through that launcher, and a failure after the start reaches the caller when the
 * launcher is polled.
 */
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Paths.h"
#include "engine/services/ProcessLauncher.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/LogCapture.h"

TEST(Device, OpensWebAndMailAddressesWithXdgOpenAsOneArgument) {
    const std::string urls[] = {
        "https://wiki.velmora-game.example/Recipes",
        "http://127.0.0.1:8080/",
        "HTTPS://EXAMPLE.ORG/",
        // Shell syntax means nothing without a shell: it reaches the opener unchanged.
        "https://example.org/?q=$(reboot)&x=`id`;echo|cat>~/.bashrc'\"",
        "mailto:support@velmora-game.example?subject=Hi%20there&body=a%26b",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // Made anew for each address, so that launched holds just this one's launch.
        ScopedLauncher scope;
        EXPECT_TRUE(Device::OpenUrl(url));
        ASSERT_EQ(scope.launcher->launched.size(), 1u);
        EXPECT_EQ(scope.launcher->launched[0].program, "xdg-open");
        EXPECT_EQ(scope.launcher->launched[0].arguments, std::vector<std::string>{url});
    }
}

TEST(Device, RefusesOtherAddressesAndSaysWhy) {
    // The entries cover other schemes, a leading dash that xdg-open would read as an option,
    // nothing after the scheme, a missing host, a space and control characters. The last one is 20
    // + 100001 = 100021 characters long and is refused for its length.
    const std::string urls[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://files.example.org/",
        "-https://example.org/",
        "--help",
        "https://",
        "mailto:",
        "https:///etc/passwd",
        "https://example.org/a b",
        "https://example.org/\nrm -rf ~",
        "https://example.org/\x1b[2J",
        "https://example.org/" + std::string(100001, 'a'),
    };
    for (const std::string& url : urls) {
        // Shortened, or the longest address would flood the output of a failure.
        SCOPED_TRACE(url.substr(0, 60));
        ScopedLauncher scope;
        LogCapture log;
        EXPECT_FALSE(Device::OpenUrl(url));
        EXPECT_TRUE(scope.launcher->launched.empty());
        EXPECT_TRUE(log.Contains("Not opening")) << (log.lines.empty() ? "" : log.lines[0]);
        // CheckOpenableUrl() answers with the reason as text, so a refused address must give a
        // non-empty one.
        EXPECT_NE(Device::CheckOpenableUrl(url), "");
    }
}

TEST(Device, ReportsAnOpenerThatCannotStart) {
    ScopedLauncher scope;
    // The address itself is acceptable, so the false below comes from the launcher.
    scope.launcher->succeeds = false;
    EXPECT_FALSE(Device::OpenUrl("https://example.org/"));
}

// The caller hears of an address that does not open however it fails: refused, no opener, or an opener
// that finds no program for it (it tells at the next poll); and of nothing when it opens.
TEST(Device, TellsTheCallerOfAnAddressThatDoesNotOpen) {
    // starts and endsWithFailure steer the fake launcher, while opened tells whether the callback
    // must stay silent.
    struct Case {
        const char* why;
        std::string url;
        bool starts;
        bool endsWithFailure;
        bool opened;
    };
    // An address can fail at three moments: before the launch, at the launch, or when the started
    // program ends. The refused row has a launcher that would start, so its failure comes from the
    // address.
    const Case cases[] = {
        {"refused", "file:///etc/passwd", true, false, false},
        {"no opener", "https://example.org/", false, false, false},
        {"no browser", "https://example.org/", true, true, false},
        {"opened", "https://example.org/", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedLauncher scope;
        LogCapture log;
        scope.launcher->succeeds = c.starts;
        scope.launcher->endsWithFailure = c.endsWithFailure;
        int told = 0;
        Device::OpenUrl(c.url, [&told] { ++told; });
        // The first poll delivers a failure that came after the start, and the second shows that
        // it is not told again: in the "no browser" row told ends at 1, not 2.
        ProcessLauncher::Current().Poll();
        ProcessLauncher::Current().Poll();
        EXPECT_EQ(told, c.opened ? 0 : 1);
        if (c.endsWithFailure) {
            EXPECT_TRUE(log.Contains("Could not open \"https://example.org/\""));
        }
    }
}

TEST(Device, EscapesTextForAddresses) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Letters, digits and - . _ ~ stay, and other bytes become % with two capital hex digits.
    // UTF-8 goes byte by byte: è is C3 A8, hence %C3%A8. The nul row passes its length of 8, since
    // a plain literal would end at the zero byte.
    const Case cases[] = {
        {"", ""},
        {"Aa0-._~", "Aa0-._~"},
        {"two words", "two%20words"},
        {"a&b=c?d#e/f+g", "a%26b%3Dc%3Fd%23e%2Ff%2Bg"},
        {"Crème brûlée", "Cr%C3%A8me%20br%C3%BBl%C3%A9e"},
        {"line\nnext", "line%0Anext"},
        {std::string("nul\0byte", 8), "nul%00byte"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::EscapeUrl(c.text), c.escaped) << c.text;
    // Subject and body are escaped before they are joined, so the & in the body becomes %26 and
    // cannot start another parameter.
    EXPECT_EQ(Device::MailtoUrl("help@example.org", "Bug report", "Line 1\nLine 2 & more"),
              "mailto:help@example.org?subject=Bug%20report&body=Line%201%0ALine%202%20%26%20more");
}

TEST(Device, ReadsATextFileAsLines) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    // \n, \r\n and a lone \r each end a line, and the last line end opens no further line:
    // "a\n\nb\n\n" has four line ends and gives four lines, two of them empty. An empty file gives
    // no lines at all.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\rthree\nfour", {"one", "two", "three", "four"}},
        {"a\n\nb\n\n", {"a", "", "b", ""}},
        {"tab\tseparated\xc3\xa4\n", {"tab\tseparated\xc3\xa4"}},
    };
    Paths::EnsureDir(Paths::DataDir());
    std::string path = Paths::DataDir() + "/lines.txt";
    for (const Case& c : cases) {
        // Binary mode writes \r and \n as they stand, and trunc drops the previous case's content.
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before ReadLines() opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
        TextFileLines read = Device::ReadLines(path);
        EXPECT_TRUE(read.Ok) << read.Error;
        EXPECT_EQ(read.Lines, c.lines) << c.content;
    }

    // The folder is a case of its own because Linux lets a folder be opened for reading and fails
    // at the read, so a check of the opening alone would miss it.
    for (const std::string& bad : {Paths::DataDir() + "/missing.txt", Paths::DataDir()}) {
        TextFileLines read = Device::ReadLines(bad);
        EXPECT_FALSE(read.Ok);
        EXPECT_TRUE(read.Lines.empty());
        EXPECT_NE(read.Error.find(bad), std::string::npos) << read.Error;
    }
}

TEST(Device, DataFoldersFollowTheXdgFolders) {
    EXPECT_EQ(Device::PersistentDataPath(), Paths::DataDir());
    EXPECT_EQ(Device::ApplicationDataPath(), Paths::DataDir());
}
