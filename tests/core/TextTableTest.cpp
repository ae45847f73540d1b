/*
 * Checks how tab-separated text becomes rows with typed cells. Literal strings go through Parse
 * first; ForEachRow is then held to the rows of Parse, and Parse to what SplitLines and SplitCells
 * give, so the ways of reading cannot drift apart. The row tests pin down what a malformed cell
 * and a missing cell read as, the number tests doing so through both TextRow and TextRowView. The
 * resource tests read real files from a folder that their fixture selects through an environment
 * variable of the process.
 */
#include "core/TextTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Paths.h"
#include "model/cooking/Themes.h"
#include "tests/support/LogCapture.h"

TEST(TextTable, SplitsLinesAndCellsAfterTheHeadings) {
    TextTable table = TextTable::Parse("Heading\r\nUnits\r\na\tb\tc\r\n\r\nd\n", 2);

    // The empty line and the empty line after the final line feed are rows too.
    ASSERT_EQ(table.Size(), 4u);
    EXPECT_EQ(table[0].Cells(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(table[0].Line(), 2);
    EXPECT_EQ(table[1].Cells(), (std::vector<std::string>{""}));
    EXPECT_TRUE(table[1].IsBlank());
    EXPECT_EQ(table[2].Text(0), "d");
    EXPECT_EQ(table[2].Line(), 4);
    EXPECT_TRUE(table[3].IsBlank());
}

TEST(TextTable, SkipsBlankLinesOnlyWhenAsked) {
    // Six lines with the final empty one. After one heading five rows remain, and three of them
    // are blank, counting the row whose cells hold only spaces.
    const std::string text = "h\nA\t1\n\n \t \nB\t2\n";
    EXPECT_EQ(TextTable::Parse(text, 1).Size(), 5u);

    TextTable table = TextTable::Parse(text, 1, true);
    ASSERT_EQ(table.Size(), 2u);
    EXPECT_EQ(table[0].Text(0), "A");
    EXPECT_EQ(table[1].Text(0), "B");
    EXPECT_EQ(table[1].Line(), 4);
}

// The rows handed over one by one are the rows Parse keeps: the same lines, the same cells.
TEST(TextTable, ForEachRowGivesTheRowsOfParse) {
    const std::string texts[] = {"Heading\r\nUnits\r\na\tb\tc\r\n\r\nd\n",
                                 "h\nA\t1\n\n \t \nB\t2\n",
                                 "a\rb\tc\r\r\n\t\n  \n",
                                 "",
                                 "\n\n",
                                 "only"};
    for (const std::string& text : texts) {
        // 9 is more than the lines of any text here, which covers the case where the headings use
        // up everything.
        for (int headings : {0, 1, 2, 9}) {
            for (bool skipBlank : {false, true}) {
                std::vector<std::pair<int, std::vector<std::string>>> viewed;
                TextTable::ForEachRow(text, headings, skipBlank, [&](const TextRowView& row) {
                    // The cells are copied into strings inside the callback, so the later
                    // comparison does not depend on how long the view stays valid.
                    viewed.emplace_back(row.Line(),
                                        std::vector<std::string>(row.Cells().begin(), row.Cells().end()));
                });
                std::vector<std::pair<int, std::vector<std::string>>> parsed;
                for (const TextRow& row : TextTable::Parse(text, headings, skipBlank))
                    parsed.emplace_back(row.Line(), row.Cells());
                EXPECT_EQ(viewed, parsed) << "'" << text << "' " << headings << " " << skipBlank;
                // And Parse keeps the reading rule: the lines as SplitLines cuts them, blank ones
                // skipped only when asked.
                const std::vector<std::string> lines = TextTable::SplitLines(text);
                size_t row = 0;
                // Capped at the number of lines, so too many headings leave the loop without a
                // pass and row at 0.
                for (size_t i = static_cast<size_t>(std::min<int>(headings, static_cast<int>(lines.size())));
                     i < lines.size(); ++i) {
                    const std::vector<std::string> cells = TextTable::SplitCells(lines[i]);
                    if (skipBlank && TextRow(0, cells).IsBlank()) continue;
                    ASSERT_LT(row, parsed.size()) << "'" << text << "'";
                    EXPECT_EQ(parsed[row].first, static_cast<int>(i));
                    EXPECT_EQ(parsed[row].second, cells) << "'" << text << "' line " << i;
                    ++row;
                }
                // The loop finds rows that Parse lost or changed; this finds surplus rows at its
                // end.
                EXPECT_EQ(row, parsed.size()) << "'" << text << "' " << headings << " " << skipBlank;
            }
        }
    }
}

TEST(TextTable, MoreHeadingsThanLinesGiveNoRows) {
    EXPECT_TRUE(TextTable::Parse("only\n", 5).Empty());
    EXPECT_TRUE(TextTable::Parse("", 1).Empty());
}

TEST(TextTable, KeepsTextCellsAsWritten) {
    TextTable table = TextTable::Parse(" Hell \t\ta;b", 0);
    ASSERT_EQ(table.Size(), 1u);
    EXPECT_EQ(table[0].Text(0), " Hell ");
    EXPECT_EQ(table[0].Text(1), "");
    EXPECT_EQ(table[0].Text(2), "a;b");
    EXPECT_EQ(table[0].Text(3), "");  // beyond the line
}

TEST(TextRow, ReadsWholeNumbersAndZeroForAnythingElse) {
    struct Case {
        std::string cell;
        int32_t expected;
    };
    // Spaces around the number and a single sign are accepted. A fraction, even 12.0, an exponent
    // or a value beyond 32 bits gives 0 and is neither rounded nor clamped.
    const Case cases[] = {
        {"42", 42}, {" 7 ", 7}, {"-3", -3}, {"+4", 4},          {"12.5", 0}, {"12.0", 0},
        {"", 0},    {"x", 0},   {"1e3", 0}, {"99999999999", 0}, {"+-1", 0},  {"2147483647", 2147483647},
        {"--1", 0}, {"3 4", 0},
    };
    for (const Case& c : cases) {
        TextRow row(0, {c.cell});
        // The default of 99 is no expected value, so a bad cell wrongly read as missing would show
        // up.
        EXPECT_EQ(row.Int(0, 99), c.expected) << "cell '" << c.cell << "'";
        // The row views of the large tables read a cell alike.
        TextTable::ForEachRow("x\t" + c.cell, 0, false, [&](const TextRowView& view) {
            // The leading x moves the tested cell to column 1, so an empty cell is still present
            // and reads as 0; column 2 is past the end and gives the default.
            EXPECT_EQ(view.Int(1, 99), c.expected) << "viewed cell '" << c.cell << "'";
            EXPECT_EQ(view.Int(2, 99), 99);
        });
    }
    EXPECT_EQ(TextRow(0, {"1"}).Int(1, 99), 99) << "a missing cell keeps the default";
}

TEST(TextRow, ReadsDecimalsWithAPointAndZeroForAnythingElse) {
    struct Case {
        std::string cell;
        double expected;
    };
    // Unlike Int, exponents are read. Infinity, NaN and the overflowing 1e999 become 0, so no such
    // cell brings a non-finite value into a table.
    const Case cases[] = {
        {"12.5", 12.5}, {"-0.25", -0.25}, {" 3 ", 3}, {"2e3", 2000}, {".5", 0.5},  {"12,5", 0},
        {"", 0},        {"abc", 0},       {"inf", 0}, {"nan", 0},    {"1e999", 0}, {"+1.5", 1.5},
    };
    for (const Case& c : cases) {
        TextRow row(0, {c.cell});
        EXPECT_DOUBLE_EQ(row.Double(0, 99), c.expected) << "cell '" << c.cell << "'";
        TextTable::ForEachRow("x\t" + c.cell, 0, false, [&](const TextRowView& view) {
            EXPECT_DOUBLE_EQ(view.Double(1, 99), c.expected) << "viewed cell '" << c.cell << "'";
            EXPECT_DOUBLE_EQ(view.Double(2, 7.5), 7.5);
        });
    }
    EXPECT_DOUBLE_EQ(TextRow(0, {}).Double(0, 7.5), 7.5);
}

TEST(TextRow, MatchesEnumerationNamesIgnoringCase) {
    // Spaces around a name are ignored too, but the whole name must match: Fishy is not taken for
    // Fish.
    TextRow row(0, {"vegetarian", "FISH", " Dessert ", "Fishy", ""});
    Themes theme = Themes::None;
    EXPECT_TRUE(row.Enum(0, AllThemes, theme));
    EXPECT_EQ(theme, Themes::Vegetarian);
    EXPECT_TRUE(row.Enum(1, AllThemes, theme));
    EXPECT_EQ(theme, Themes::Fish);
    EXPECT_TRUE(row.Enum(2, AllThemes, theme));
    EXPECT_EQ(theme, Themes::Dessert);

    // No match leaves the value alone.
    EXPECT_FALSE(row.Enum(3, AllThemes, theme));
    EXPECT_FALSE(row.Enum(4, AllThemes, theme));
    EXPECT_FALSE(row.Enum(9, AllThemes, theme));
    EXPECT_EQ(theme, Themes::Dessert);
}

// Points VELMORA_DATA_DIR at a folder of its own, so that resources are looked up among the files
// a test writes, and puts the variable back afterwards.
class TextResourceTest : public testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("VELMORA_DATA_DIR");
        // Copied at once, because the pointer from getenv may no longer be valid after setenv.
        if (old != nullptr) oldDir_ = old;
        dir_ = Paths::DataDir() + "/resource-test";
        std::filesystem::create_directories(dir_ + "/Text");
        setenv("VELMORA_DATA_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (oldDir_) {
            setenv("VELMORA_DATA_DIR", oldDir_->c_str(), 1);
        } else {
            unsetenv("VELMORA_DATA_DIR");
        }
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& content) {
        // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
        // statement, so the content is in the file before the test reads it.
        std::ofstream(dir_ + "/Text/" + name + ".txt", std::ios::binary) << content;
    }

    std::string dir_;
    // Empty when the variable was not set at all, which TearDown restores by unsetting it; a
    // variable set to an empty text is set to that again.
    std::optional<std::string> oldDir_;
};

TEST_F(TextResourceTest, ReadsTheFileOfTheResourcePath) {
    Write("Velmora - Sample", "\xEF\xBB\xBFhead\r\nx\t1\r\n");
    std::optional<std::string> text = TextTable::LoadResource("Text/Velmora - Sample");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "head\r\nx\t1\r\n") << "the byte order mark is dropped";

    std::optional<TextTable> table = TextTable::FromResource("Text/Velmora - Sample", 1, true);
    ASSERT_TRUE(table);
    // Skipping blank lines matters here: the empty line after the final line end would otherwise
    // be a second row.
    ASSERT_EQ(table->Size(), 1u);
    EXPECT_EQ(table->Rows()[0].Int(1), 1);
}

TEST_F(TextResourceTest, AMissingResourceIsLoggedAndEmpty) {
    LogCapture log;
    // A missing file gives no value, which callers can tell from a file with empty text, and
    // FromResource passes that on instead of returning a table without rows.
    EXPECT_FALSE(TextTable::LoadResource("Text/nothing here"));
    EXPECT_FALSE(TextTable::FromResource("Text/nothing here", 0));
    EXPECT_TRUE(log.Contains("Text/nothing here"));
}
