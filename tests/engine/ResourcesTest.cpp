/*
 * Loads texts, sprites, audio and templates through the static Resources calls, from files that a
 * test first adds to the kit or writes to a scoped folder. The typed loads take a path without its
 * extension, and a load that fails gives none. LogCapture and the read counts show what the
 * results cannot: that a sprite is cached, that a repeated failure is logged once and that an
 * empty picture name touches no file.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "tests/model/cooking/ScopedResources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestKit.h"

TEST(Resources, LoadsByPathAndCachesWhatItLoaded) {
    TestKit kit(false);
    kit.resources->AddText("Text/story1", "page one");
    kit.resources->AddSprite("Images/Ui/main_tab");
    kit.resources->AddAudio("Audio/bg_loop");
    kit.resources->AddTemplate("Prefabs/Row", "nodes:\n  - name: Row\n");
    EXPECT_EQ(Resources::LoadText("Text/story1"), "page one");
    SpritePtr sprite = Resources::LoadSprite("Images/Ui/main_tab");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "Images/Ui/main_tab");  // tests read sprites by name
    EXPECT_EQ(sprite->Width(), 1);
    EXPECT_EQ(sprite->Pixels().size(), 4u);
    // The same pointer and a single read of the file show that the second load came from the
    // cache.
    EXPECT_EQ(Resources::LoadSprite("Images/Ui/main_tab"), sprite);
    EXPECT_EQ(kit.resources->Reads("Images/Ui/main_tab.png"), 1);
    // Audio is also found by its bare name, without the folder.
    EXPECT_EQ(Resources::LoadAudio("bg_loop")->file, "Audio/bg_loop.ogg");
    ASSERT_TRUE(Resources::LoadTemplate("Prefabs/Row"));
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Row")->Root()->Name(), "Row");
}

TEST(Resources, AMissingResourceReadsAsNoneAndIsLoggedOnce) {
    TestKit kit(false);
    LogCapture log;
    EXPECT_FALSE(Resources::LoadSprite("Images/none"));
    EXPECT_FALSE(Resources::LoadSprite("Images/none"));
    EXPECT_FALSE(Resources::LoadText("Text/none"));
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/none"));
    EXPECT_FALSE(Resources::LoadAudio("Audio/none"));
    int spriteLines = 0;
    for (const std::string& line : log.lines)
        spriteLines += line.find("Images/none") != std::string::npos;
    EXPECT_EQ(spriteLines, 1);
    // Five failed loads give four lines: the sprite's two share one, and text, template and audio
    // add one each.
    EXPECT_EQ(log.lines.size(), 4u);
}

// A picture name left empty ("Images/Food/Dishes/" + "") is no picture, not a missing one.
TEST(Resources, ASpritePathWithoutAPictureNameLoadsNothingAndLogsNothing) {
    TestKit kit(false);
    // These files exist so that a loader that just appended .png to the path would find them and
    // show up in the read counts.
    kit.resources->AddFile(".png", "");
    kit.resources->AddFile("Images/Food/Dishes/.png", "");
    LogCapture log;
    for (const char* path : {"", "Images/Food/Dishes/", "Images/"}) {
        EXPECT_FALSE(Resources::LoadSprite(path)) << path;
        EXPECT_FALSE(Resources::LoadTexture(path)) << path;
    }
    EXPECT_EQ(kit.resources->Reads(".png"), 0);
    EXPECT_EQ(kit.resources->Reads("Images/Food/Dishes/.png"), 0);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(Resources, ABrokenPictureOrTemplateIsNone) {
    TestKit kit(false);
    LogCapture log;
    kit.resources->AddFile("Images/broken.png", "not a picture");
    // The unknown component stands on the fourth line of the text, which the logged message must
    // name.
    kit.resources->AddTemplate("Prefabs/Broken", "nodes:\n  - name: X\n    components:\n      - Nope: {}\n");
    EXPECT_FALSE(Resources::LoadSprite("Images/broken"));
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/Broken"));
    EXPECT_TRUE(log.Contains("Prefabs/Broken.yaml:4: unknown component \"Nope\""));
}

// The game's code names some pictures in another letter case than their files ("egg" for Egg.png).
TEST(Resources, APathFindsTheFileThatDiffersFromItOnlyInLetterCase) {
    ScopedResources folder;
    folder.WriteFile("Images/Food/Egg.png", "egg");
    folder.WriteFile("Images/Food/rice.png", "lower");
    folder.WriteFile("Images/Food/Rice.png", "upper");
    folder.WriteFile("Text/Credits.txt", "thanks");
    struct Case {
        const char* path;
        // Empty when no file matches, which differs from a file without content.
        std::optional<std::string> bytes;
    };
    // An exact match wins, so rice.png gives "lower" even though Rice.png sorts first; RICE.png
    // matches neither exactly and takes Rice.png, as R comes before r in byte order.
    for (Case c :
         {Case{"Images/Food/Egg.png", "egg"}, Case{"Images/Food/egg.png", "egg"},
          Case{"images/FOOD/EGG.PNG", "egg"}, Case{"Images/Food/rice.png", "lower"},
          Case{"Images/Food/RICE.png", "upper"},  // of two candidates the first in byte order
          Case{"text/credits.txt", "thanks"}, Case{"Images/Food/eggs.png", std::nullopt},
          Case{"Images/Drinks/Egg.png", std::nullopt}, Case{"Images/Food/Egg.png/x", std::nullopt}}) {
        EXPECT_EQ(Resources::ReadDataFile(c.path), c.bytes) << c.path;
    }
}
