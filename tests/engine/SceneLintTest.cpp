/*
 * Runs a list of lookups against a loaded scene and checks the problems reported. A lookup gives a
 * root path, a node name, optionally a component and optionally the path of the node meant,
 * relative to the root. The scene holds two nodes called TextName, so the first one found may not
 * be the intended one.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "tests/support/TestKit.h"

TEST(SceneLint, ChecksThatEachLookupFindsTheIntendedNodeFirst) {
    TestKit kit;
    SceneBuilder scene("Lint");
    auto canvas = scene.Canvas();
    auto map = canvas.Child("MapArea");
    map.Child("TextName").With<Text>();
    map.Child("BtnNext").With<Button>();
    auto dialog = map.Child("Dialog");
    dialog.Child("TextName").With<Text>();
    kit.Load(scene.Build());

    std::vector<Lookup> lookups = {
        {"Canvas/MapArea", "BtnNext", "Button", ""},
        {"Canvas/MapArea", "TextName", "Text", "TextName"},         // not unique: the first is the one meant
        {"Canvas/MapArea", "TextName", "Text", "Dialog/TextName"},  // a screen that meant the dialog's
        {"Canvas/MapArea", "TextName", "", ""},                     // not unique and no intended node given
        {"Canvas/MapArea", "BtnPrev", "", ""},
        {"Canvas/MapArea", "BtnNext", "Text", ""},
        {"Canvas/Nowhere", "X", "", ""},
    };
    std::vector<std::string> problems = SceneLint::Check(lookups);
    // Seven lookups, of which the first two have no problem, leave five messages, in the order of
    // the lookups.
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].find(
                  "finds Canvas/MapArea/TextName first, not the intended Canvas/MapArea/Dialog/TextName"),
              std::string::npos);
    EXPECT_NE(problems[1].find("not unique"), std::string::npos);
    EXPECT_NE(problems[2].find("\"BtnPrev\" not found"), std::string::npos);
    EXPECT_NE(problems[3].find("has no Text"), std::string::npos);
    EXPECT_NE(problems[4].find("root \"Canvas/Nowhere\" not found"), std::string::npos);
}
