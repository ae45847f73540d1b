#include <gtest/gtest.h>

#include "tests/ui/screens/restaurant/RestaurantScene.h"

using namespace restaurant_scene;

TEST(AreaRestMenu, DebugHoverThenClick) {
    RestaurantScene s;
    ASSERT_TRUE(s.OpenHub());
    ASSERT_TRUE(s.kit.Hover(MenuArea + "/BtnAuto"));
    s.kit.RunFor(0.2);
    EXPECT_TRUE(s.kit.Click(MenuArea + "/BtnAuto"));
}
