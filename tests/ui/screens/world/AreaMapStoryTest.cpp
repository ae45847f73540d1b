// The story pages of the first two areas on the real main scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "tests/ui/screens/world/WorldScenes.h"

namespace {

// These tests check how a story text is cut into pages at each run of five dashes and how the
// story dialog turns through them. Most of them put their own text under the resource name of an
// area's story, open the dialog from the map page and read the text shown. The text has to be
// added before the story button is clicked. The page number lives in the map and outlasts the
// dialog, so it carries over from one area to the next.
const std::string Story = "Canvas/DialogStory/Panel/";

struct StoryPage : MapPage {
    using MapPage::MapPage;
    std::string Content() const { return scene.kit.Get<Text>(Story + "Scroll/Viewport/Content")->GetText(); }
    bool Has(const std::string& button) const { return scene.Active(Story + button); }
    ::testing::AssertionResult Turn(const std::string& button) {
        ::testing::AssertionResult clicked = scene.kit.Click(Story + button);
        // The frame lets the dialog redraw before its text and buttons are read.
        scene.kit.Frame();
        return clicked;
    }
};

std::shared_ptr<GameState> TwoAreas() {
    std::shared_ptr<GameState> state = MapGame();
    // The story button is hidden on the page of an area the player doesn't own, so both areas are
    // made his.
    OwnAreas(*state, 2);
    return state;
}

}  // namespace

TEST(AreaMapStory, AStoryIsSplitAtEverySeparatorAndKeepsItsEmptyPages) {
    using Pages = std::vector<std::string>;
    EXPECT_EQ(AreaMap::StoryPages("one"), (Pages{"one"}));
    EXPECT_EQ(AreaMap::StoryPages("a-----b-----c-----d"), (Pages{"a", "b", "c", "d"}));
    // A separator at the end still opens a new page, which is empty. Likewise the ten dashes below
    // are two separators and give two empty pages before the x.
    EXPECT_EQ(AreaMap::StoryPages("a-----b-----"), (Pages{"a", "b", ""}));
    EXPECT_EQ(AreaMap::StoryPages("----------x"), (Pages{"", "", "x"}));
    // Even an empty text gives one page, so the dialog has a page to show.
    EXPECT_EQ(AreaMap::StoryPages(""), (Pages{""}));
    EXPECT_EQ(AreaMap::StoryPages("a----b"), (Pages{"a----b"})) << "four dashes are no separator";
}

TEST(AreaMapStory, ThePagesTurnAndTheButtonsShowOnlyWhereThereIsAPageToTurnTo) {
    StoryPage page(TwoAreas());
    page.scene.kit.resources->AddText("Text/story1", "<b>One</b>-----Two-----Three-----Four");
    ASSERT_TRUE(page.Click("BtnStory"));
    ASSERT_TRUE(page.scene.Active("Canvas/DialogStory"));
    EXPECT_EQ(page.scene.kit.Get<Text>(Story + "TextHeader")->GetText(), "Appleton");
    EXPECT_EQ(page.Content(), "<b>One</b>");
    EXPECT_TRUE(page.scene.kit.Get<Text>(Story + "Scroll/Viewport/Content")->SupportRichText());
    EXPECT_FALSE(page.Has("BtnPrev"));
    EXPECT_TRUE(page.Has("BtnNext"));
    // Three turns lead from the first of the four pages to the last, where the next button has to
    // disappear.
    for (const char* next : {"Two", "Three", "Four"}) {
        ASSERT_TRUE(page.Turn("BtnNext"));
        EXPECT_EQ(page.Content(), next);
    }
    EXPECT_TRUE(page.Has("BtnPrev"));
    EXPECT_FALSE(page.Has("BtnNext"));
    ASSERT_TRUE(page.Turn("BtnPrev"));
    EXPECT_EQ(page.Content(), "Three");
    ASSERT_TRUE(page.Turn("BtnBack"));
    EXPECT_FALSE(page.scene.Active("Canvas/DialogStory"));
}

TEST(AreaMapStory, OnePageNumberServesEveryAreaAndIsKeptWithinTheStoryShown) {
    StoryPage page(TwoAreas());
    page.scene.kit.resources->AddText("Text/story1", "1a-----1b-----1c");
    page.scene.kit.resources->AddText("Text/story2", "2a-----2b");
    ASSERT_TRUE(page.Click("BtnStory"));
    ASSERT_TRUE(page.Turn("BtnNext"));
    ASSERT_TRUE(page.Turn("BtnNext"));
    // Two turns leave the page number at 2, counted from 0.
    EXPECT_EQ(page.Content(), "1c");
    ASSERT_TRUE(page.Turn("BtnBack"));

    // Click presses the map's own BtnNext and moves to the second area; Turn would press the
    // button of the same name in the dialog.
    ASSERT_TRUE(page.Click("BtnNext"));
    ASSERT_TRUE(page.Click("BtnStory"));
    EXPECT_EQ(page.scene.kit.Get<Text>(Story + "TextHeader")->GetText(),
              page.State().Areas->AllAreas[1]->Name);
    EXPECT_EQ(page.Content(), "2b");
    // The number 2 is too high for a story of two pages, whose last index is 1, so it is cut to 1
    // and the second page shows.
    EXPECT_EQ(page.Map()->CurrentStoryPage, 1);
    EXPECT_FALSE(page.Has("BtnNext"));
}

TEST(AreaMapStory, TheShippedStoriesOfTheFirstAreasHaveThreePagesEach) {
    for (const char* story : {"Text/story1", "Text/story2"}) {
        SCOPED_TRACE(story);
        TestKit kit;
        std::optional<std::string> text = Resources::LoadText(story);
        ASSERT_TRUE(text);
        std::vector<std::string> pages = AreaMap::StoryPages(*text);
        // Three pages mean exactly two separators in each shipped text.
        EXPECT_EQ(pages.size(), 3u);
        for (const std::string& page : pages)
            EXPECT_GT(page.size(), 100u) << "no page is empty";
    }
}

TEST(AreaMapStory, AStoryPageThatDoesNotFitScrollsAndTheScrollStartsAtItsTop) {
    StoryPage page(TwoAreas());
    std::string longPage;
    // The text has no separator, so all 60 lines land on one page.
    for (int i = 0; i < 60; ++i)
        longPage += "A line of a long story page.\n";
    page.scene.kit.resources->AddText("Text/story1", longPage);
    ASSERT_TRUE(page.Click("BtnStory"));
    // A further frame runs before the rectangles are read, so that the layout has the new text to
    // measure.
    page.scene.kit.Frame();
    Engine& engine = page.scene.kit.engine;
    Rect content = engine.ScreenRect(*page.scene.Find(Story + "Scroll/Viewport/Content"));
    Rect frame = engine.ScreenRect(*page.scene.Find(Story + "Scroll/Viewport"));
    EXPECT_GT(content.height, frame.height) << "the content grows with its text";
    // One unit of tolerance allows for rounding in the layout.
    EXPECT_NEAR(content.y, frame.y, 1) << "its top stands at the frame's top";
}
