#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "tests/support/LogCapture.h"

TEST(Log, WritesEachCallAsOneLineToTheFile) {
    std::string path = Paths::StateDir() + "/log-test.log";
    ASSERT_TRUE(Log::OpenFile(path));
    LogCapture capture;
    Log::Debug("first");
    Log::Error("second\nstill second");

    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[1], "second\nstill second");

    std::ifstream file(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(file, line))
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("first"), std::string::npos);
    EXPECT_NE(lines[1].find("second\\nstill second"), std::string::npos);
}

TEST(Paths, FollowTheXdgVariables) {
    // The test main points these at a private folder.
    EXPECT_EQ(Paths::DataDir(), std::string(std::getenv("XDG_DATA_HOME")) + "/velmora");
    EXPECT_EQ(Paths::StateDir(), std::string(std::getenv("XDG_STATE_HOME")) + "/velmora");
}
