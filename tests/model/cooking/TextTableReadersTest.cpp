// The model's readers of text resources on small fixtures: where they depart from one area or cook per
// line.

#include <gtest/gtest.h>

#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/progression/Cook.h"
#include "tests/model/cooking/ScopedResources.h"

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
