/*
 * Feeds FrameDamage made-up frames and checks which parts of the window it wants drawn again. A
 * frame is a list of marks put into Next(); Compare then sets it against the frame before, returns
 * the regions that differ and leaves it as the one the next frame is compared with. The marks
 * stand in a grid of 20 columns, so a test can work out from an index alone where a mark is or
 * was.
 */
#include "app/FrameDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The node is only an address that tells marks apart, and the content a number that differs when
// the mark looks different. The clip is the whole 1200 x 750 window, so no mark of the grid is
// cut.
FrameDamage::Mark MarkAt(const void* node, Rect bounds, uint64_t content = 0) {
    FrameDamage::Mark mark;
    mark.node = node;
    mark.screen = bounds;
    mark.clip = {0, 0, 1200, 750};
    mark.bounds = bounds;
    mark.content = content;
    return mark;
}

bool Inside(const Rect& r, const SDL_Rect& region) {
    return r.x >= static_cast<float>(region.x) && r.y >= static_cast<float>(region.y) &&
           r.x + r.width <= static_cast<float>(region.x + region.w) &&
           r.y + r.height <= static_cast<float>(region.y + region.h);
}

// One region must hold the whole rectangle; one split between two regions does not count as
// covered.
bool Covered(const Rect& r, const std::vector<SDL_Rect>& regions) {
    for (const SDL_Rect& region : regions) {
        if (Inside(r, region)) return true;
    }
    return false;
}

// A frame of `count` marks in a grid, the `changed` ones with other content.
void Frame(FrameDamage& damage, const std::vector<int>& nodes, int count, const std::vector<int>& changed) {
    for (int i = 0; i < count; ++i) {
        // Mark 45 is in column 5 of row 2, at 300, 60. The gaps of 10 units keep a region with a
        // pixel to spare off the neighbouring marks.
        Rect bounds{static_cast<float>(i % 20) * 60, static_cast<float>(i / 20) * 30, 50, 20};
        bool change = std::find(changed.begin(), changed.end(), i) != changed.end();
        // The address of the element identifies the mark, so the frames to be compared must be
        // given the same vector; its values are not read.
        damage.Next().push_back(MarkAt(&nodes[static_cast<size_t>(i)], bounds, change ? 1 : 0));
    }
}

}  // namespace

TEST(FrameDamage, TheFirstFrameAndANewSizeAreWholeAndAnEqualFrameIsNothing) {
    std::vector<int> nodes(400);
    FrameDamage damage;
    Frame(damage, nodes, 400, {});
    std::vector<SDL_Rect> first = damage.Compare(1200, 750);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].w, 1200);
    EXPECT_EQ(first[0].h, 750);

    Frame(damage, nodes, 400, {});
    EXPECT_TRUE(damage.Compare(1200, 750).empty());

    Frame(damage, nodes, 400, {});
    EXPECT_EQ(damage.Compare(800, 600).size(), 1u) << "a new size is drawn whole";

    // Size and marks are those of the frame before, which would otherwise give no region at all.
    damage.Forget();
    Frame(damage, nodes, 400, {});
    EXPECT_EQ(damage.Compare(800, 600).size(), 1u);
}

TEST(FrameDamage, OnlyWhereMarksChangedCameOrWentIsDrawnAgain) {
    std::vector<int> nodes(400);
    const struct {
        const char* what;
        int before;
        int after;
        std::vector<int> changed;
        std::vector<int> moved;  // marks whose place must be drawn again (changed, gone or come)
    } cases[] = {
        {"one mark changed", 400, 400, {45}, {45}},
        {"two far apart", 400, 400, {0, 399}, {0, 399}},
        {"the last mark went", 400, 399, {}, {399}},
        {"a mark came at the end", 399, 400, {}, {399}},
        {"twenty scattered",
         400,
         400,
         {3, 17, 29, 41, 58, 77, 90, 101, 133, 150, 171, 199, 210, 243, 277, 300, 333, 366, 388, 397},
         {3, 17, 29, 41, 58, 77, 90, 101, 133, 150, 171, 199, 210, 243, 277, 300, 333, 366, 388, 397}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDamage damage;
        Frame(damage, nodes, c.before, {});
        // The result is dropped: this call only makes the first frame the one to compare with.
        damage.Compare(1200, 750);
        Frame(damage, nodes, c.after, c.changed);
        std::vector<SDL_Rect> regions = damage.Compare(1200, 750);
        ASSERT_FALSE(regions.empty());
        EXPECT_LE(regions.size(), FrameDamage::MaximumRegions);
        long pixels = 0;
        for (const SDL_Rect& region : regions)
            pixels += static_cast<long>(region.w) * region.h;
        // Places come from the index, so a mark that went is still looked for where it stood: 399
        // at 1140, 570.
        for (int i : c.moved) {
            Rect bounds{static_cast<float>(i % 20) * 60, static_cast<float>(i / 20) * 30, 50, 20};
            EXPECT_TRUE(Covered(bounds, regions)) << "mark " << i;
        }
        // A mark of 50 x 20 is drawn again with a pixel to spare on each side.
        if (c.moved.size() <= 2) {
            // That is 1144 pixels for one mark and 2288 for two, so joining marks 0 and 399 into
            // one region would fail.
            EXPECT_LE(pixels, static_cast<long>(c.moved.size()) * 52 * 22) << "nothing far from the change";
        }
        // Looser, for the scattered case, where the cap on regions may join marks with the space
        // between them: under 450000 pixels.
        EXPECT_LT(pixels, 1200L * 750 / 2);
    }
}
