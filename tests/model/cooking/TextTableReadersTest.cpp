// The model's readers of text resources on small fixtures: where they depart from one area or cook per
// line.

#include <gtest/gtest.h>

#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/MapTemplate.h"
#include "model/progression/Cook.h"
#include "tests/model/cooking/ScopedResources.h"
#include "tests/support/LogCapture.h"

TEST(TextTableReaders, BlankAreaLinesMakeNoArea) {
    ScopedResources resources;
    resources.Write("Text/Velmora - Cooks", "h\nh\nCook A\tfirst\nCook B\tsecond");
    resources.Write("Text/Velmora - Areas",
                    "Name\tDescription\r\nunits\r\nFirst\tone\t1,0,0,1,0,0,0\tDrink\t0\t0\r\n\r\n"
                    "Second\ttwo\t2,0,0,2,0,0,0\tRice\t100\t1\r\n \t \r\n");

    std::vector<std::shared_ptr<Area>> areas = Areas::Initial();
    ASSERT_EQ(areas.size(), 2u) << "neither the empty line nor the final line feed is an area";
    EXPECT_EQ(areas[0]->Name, "First");
    EXPECT_EQ(areas[1]->Name, "Second");
    EXPECT_EQ(areas[1]->BattleTheme, Themes::Rice);
    // The owners still follow the areas in order.
    ASSERT_TRUE(areas[1]->Owner);
    EXPECT_EQ(areas[1]->Owner->Name(), "Cook B");
}

// Area k is owned by cook k, so a blank line in either file must not shift the pairs, wherever it is.
TEST(TextTableReaders, ABlankLineInEitherFileKeepsEachAreaWithItsCook) {
    const std::string cooks = "h\nh\nCook A\ta\nCook B\tb\nCook C\tc";
    const std::string areas = "h\nh\nFirst\t1\nSecond\t2\nThird\t3";
    const std::string blankCooks = "h\nh\nCook A\ta\n\nCook B\tb\n \t\nCook C\tc\n";
    const std::string blankAreas = "h\nh\n\nFirst\t1\nSecond\t2\n\t\nThird\t3\n\n";
    const struct {
        const std::string& cooks;
        const std::string& areas;
        const char* blankIn;  // the file whose blank lines the log names; null for none
    } cases[] = {
        {cooks, areas, nullptr},
        {blankCooks, areas, "Velmora - Cooks"},
        {cooks, blankAreas, "Velmora - Areas"},
        {blankCooks, blankAreas, "Velmora - Cooks"},
    };
    for (const auto& c : cases) {
        ScopedResources resources;
        resources.Write("Text/Velmora - Cooks", c.cooks);
        resources.Write("Text/Velmora - Areas", c.areas);
        LogCapture log;
        std::vector<std::shared_ptr<Area>> read = Areas::Initial();
        const std::string where = std::string("blank lines in ") + (c.blankIn ? c.blankIn : "neither file");
        ASSERT_EQ(read.size(), 3u) << where;
        const char* owners[] = {"Cook A", "Cook B", "Cook C"};
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_TRUE(read[k]->Owner) << where;
            EXPECT_EQ(read[k]->Owner->Name(), owners[k]) << where << ", area " << read[k]->Name;
            EXPECT_EQ(read[k]->index, static_cast<int>(k) + 3) << where;
        }
        if (c.blankIn != nullptr) {
            EXPECT_TRUE(log.Contains(std::string(c.blankIn) + ": blank line")) << where;
        } else {
            EXPECT_FALSE(log.Contains("blank line")) << where;
        }
    }
}

// The map templates' rows are the reading rule's rows with two headings, less the blank lines, cell for
// cell and with their line numbers, whatever the text holds.
TEST(TextTableReaders, MapTemplateRowsAreTheReadingRulesRowsLessTheBlankOnes) {
    const std::string texts[] = {
        "",
        "h\nh",
        "h\nh\n",
        "h\r\nh\r\nA\ta\r\n\r\nB\tb\r\n",
        "h\nh\n \t \n\t\nA\t\t\n\tx\n  y  \n\n",
        "h\nh\nA\rB\tc\r\rd\n\r\n\r",
        std::string("h\nh\nA\0B\t\0\n", 10),
        "\xEF\xBB\xBFh\nh\nA\ta\nB",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        ScopedResources resources;
        resources.Write("Text/Velmora - Areas", text);
        std::vector<const TextRow*> expected;
        const TextTable table =
            TextTable::Parse(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text, 2);
        for (const TextRow& row : table) {
            if (!row.IsBlank()) expected.push_back(&row);
        }
        const std::shared_ptr<const std::vector<TextRow>> rows = MapTemplate::Rows("Text/Velmora - Areas");
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->size(), expected.size());
        for (size_t r = 0; r < rows->size(); ++r) {
            SCOPED_TRACE(r);
            const TextRow& row = (*rows)[r];
            EXPECT_EQ(row.Line(), expected[r]->Line());
            ASSERT_EQ(row.Size(), expected[r]->Size());
            for (size_t cell = 0; cell < row.Size(); ++cell)
                EXPECT_EQ(row.Text(cell), expected[r]->Text(cell));
        }
    }
}
