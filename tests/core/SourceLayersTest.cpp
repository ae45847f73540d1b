// The direction of the source folders' dependencies: the game core and the model reach the screens only
// through core/ScreenHooks.h, and only the program's start, which registers the screens' components,
// includes a screen header.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::regex kScreenInclude(R"(^\s*#\s*include\s*[<"]ui/)");

// Every include line of a screen header in the sources below `folder`, as "path:line: text", and the
// paths of the sources read.
void ScanScreenIncludes(const std::string& folder, std::vector<std::string>& found,
                        std::set<std::string>& read) {
    const fs::path root(VELMORA_SOURCE_DIR);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const std::string path = fs::relative(entry.path(), root).generic_string();
        read.insert(path);
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find('#') != std::string::npos && std::regex_search(line, kScreenInclude))
                found.push_back(path + ":" + std::to_string(number) + ": " + line);
        }
    }
}

TEST(SourceLayers, TheMatcherKnowsEveryFormOfAScreenInclude) {
    for (const char* line : {"#include \"ui/framework/UiMain.h\"", "  #  include <ui/framework/UiBase.h>",
                             "#include\"ui/screens/cook/AreaTrainings.h\""})
        EXPECT_TRUE(std::regex_search(std::string(line), kScreenInclude)) << line;
    for (const char* line : {"#include \"core/ScreenHooks.h\"", "// #include \"ui/framework/UiMain.h\"",
                             "#include \"engine/ui/Widget.h\"", "std::string ui = \"ui/\";"})
        EXPECT_FALSE(std::regex_search(std::string(line), kScreenInclude)) << line;
}

TEST(SourceLayers, ModelAndCoreIncludeNoScreenHeaderButWhereTheScreensAreRegistered) {
    std::vector<std::string> found;
    std::set<std::string> read;
    ScanScreenIncludes("model", found, read);
    ScanScreenIncludes("core", found, read);
    for (const char* source : {"model/progression/Cook.cpp", "model/cooking/Recipe.cpp", "core/App.cpp",
                               "core/Kongregate.h", "core/GameSetup.cpp"})
        EXPECT_EQ(read.count(source), 1u) << source << " was not read";

    std::vector<std::string> outside;
    for (const std::string& include : found) {
        if (include.rfind("core/GameSetup.cpp:", 0) != 0) outside.push_back(include);
    }
    EXPECT_EQ(outside, std::vector<std::string>{})
        << "the model reaches the screens through core/ScreenHooks.h (their slots are filled in "
           "ui/framework/ConnectScreenHooks.cpp)";
}

}  // namespace
