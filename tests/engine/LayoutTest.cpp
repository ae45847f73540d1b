/*
 * Pins down in numbers the rectangles that anchors, lists, grids, content fitters and scroll views
 * give to nodes. Each test makes its own TestKit, describes a tree with SceneBuilder and loads it;
 * several then add rows, cells or sizes by hand. Results are read from the RectTransform in canvas
 * units, with y up, or through ScreenRect in pixels, with y down from the upper-left corner.
 * Outside the scroll view tests nothing calls Frame between a change and its check, so a layout
 * has to be current as soon as it is read.
 */
#include <gtest/gtest.h>

#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/RectMask.h"
#include "engine/RectTransform.h"
#include "engine/SceneBuilder.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "tests/support/TestKit.h"

TEST(RectTransform, OffsetsSizeAndLocalPositionAgree) {
    TestKit kit;
    SceneBuilder scene("Rects");
    scene.Canvas().Child("Parent", {0, 0, 400, 300}).Child("Child");
    kit.Load(scene.Build());
    Ref<RectTransform> child = kit.Find("Child")->Rect();
    // Stretched: offsets shrink it from each side.
    child->SetOffsetMin({10, 20});
    // The maximum offset counts from the parent's upper-right corner, so negative values pull
    // those edges inwards: 360 wide and 240 high remain.
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->Width(), 400 - 10 - 30);
    EXPECT_EQ(child->Height(), 300 - 20 - 40);
    EXPECT_EQ(child->OffsetMin(), (Vec2{10, 20}));
    // Resizing about the pivot the way the screens do: offsets move by the pivot's shares.
    Vec2 delta{60, 40};
    Vec2 pivot = child->Pivot();
    // The two shares of the pivot add up to 1, so the size grows by exactly delta wherever the
    // pivot is: 360 + 60 = 420 and 240 + 40 = 280.
    child->SetOffsetMin(child->OffsetMin() - Vec2{delta.x * pivot.x, delta.y * pivot.y});
    child->SetOffsetMax(child->OffsetMax() + Vec2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)});
    EXPECT_EQ(child->Width(), 420);
    EXPECT_EQ(child->Height(), 280);
    // Local position 0 puts the pivot on the parent's pivot (here its centre, which sits on the canvas's
    // upper-left corner).
    kit.Find("Parent")->Rect()->SetPivot({0.5f, 0.5f});
    // With both anchors on the parent's upper-left corner the child no longer stretches, and
    // AnchoredPosition counts from that corner with y up. The parent's centre, 200 to the right
    // and 150 down, therefore reads as (200, -150).
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(child->AnchoredPosition(), (Vec2{200, -150}));
    EXPECT_EQ(child->LocalPosition(), (Vec3{0, 0, 0}));
    Rect screen = kit.engine.ScreenRect(*kit.Find("Child"));
    EXPECT_EQ(screen.Center(), (Vec2{0, 0}));
}

TEST(RectTransform, TheCanvasScalesFromTwelveHundredBySevenFifty) {
    struct Case {
        int width;
        int height;
        float scale;
    };
    // Each case keeps the proportion 1200:750, so both axes ask for the same factor: 2400 / 1200
    // and 1500 / 750 are both 2.
    for (Case c : {Case{1200, 750, 1}, Case{2400, 1500, 2}, Case{600, 375, 0.5f}}) {
        TestKit kit;
        SceneBuilder scene("Canvas");
        scene.Canvas().Child("Box", {100, 50, 200, 100}).With<Image>();
        kit.engine.SetScreenSize(c.width, c.height);
        kit.Load(scene.Build());
        EXPECT_FLOAT_EQ(kit.engine.CanvasScale(), c.scale);
        // The canvas stays 1200 units wide at each screen size; the scale shows only in
        // ScreenRect, where the box starts at pixel 200 for a scale of 2.
        EXPECT_FLOAT_EQ(kit.Find("Canvas")->Rect()->Width(), 1200);
        Rect box = kit.engine.ScreenRect(*kit.Find("Box"));
        EXPECT_FLOAT_EQ(box.x, 100 * c.scale);
        EXPECT_FLOAT_EQ(box.width, 200 * c.scale);
    }
}

TEST(Layout, AVerticalListPlacesRowsAndGrowsItsContent) {
    TestKit kit;
    SceneBuilder scene("List");
    auto content = scene.Canvas().Child("Content", {0, 0, 300, 10});
    content.With<VerticalLayout>([](VerticalLayout& list) {
        list.spacing = 5;
        // The first two values narrow the 300 units to 280 for a row, the third is the gap above
        // the first row and the fourth the gap below the last.
        list.padding = {10, 10, 4, 6};
    });
    content.With<ContentSizeFitter>();
    kit.Load(scene.Build());
    NodeRef list = kit.Find("Content");
    for (int i = 0; i < 3; ++i) {
        NodeRef row = Node::Create("Row", list);
        // Heights are 20, 30 and 40, and the list keeps them; the width of 50 is overridden,
        // because rows are stretched across the list.
        row->Add<RectTransform>()->SetSizeDelta({50, 20 + 10.0f * static_cast<float>(i)});
    }
    Node::Create("Hidden", list)->Add<RectTransform>();
    list->Child(3)->SetActive(false);  // inactive rows take no room
    EXPECT_EQ(list->Rect()->Height(), 4 + 20 + 5 + 30 + 5 + 40 + 6);
    Rect first = kit.engine.ScreenRect(*list->Child(0));
    Rect second = kit.engine.ScreenRect(*list->Child(1));
    EXPECT_EQ(first.x, 10);
    EXPECT_EQ(first.width, 280);  // rows fill the list's width
    EXPECT_EQ(first.y, 4);
    EXPECT_EQ(second.y, 4 + 20 + 5);
    // The row leaves the layout at once, without waiting for a frame, and takes one spacing with
    // it: 110 - 20 - 5 = 85.
    list->Child(0)->Destroy();
    EXPECT_EQ(list->Rect()->Height(), 4 + 30 + 5 + 40 + 6);
}

TEST(Layout, AGridFillsRowsFromTheUpperLeft) {
    TestKit kit;
    SceneBuilder scene("Grid");
    scene.Canvas()
        .Child("Grid", {0, 0, 330, 100})
        .With<GridLayout>([](GridLayout& grid) {
            // Three columns need 3 * 100 + 2 * 10 = 320 units, and a fourth would need 430, so the
            // fourth cell opens the second row at y = 50 + 10.
            grid.cellSize = {100, 50};
            grid.spacing = {10, 10};
        })
        .With<ContentSizeFitter>();
    kit.Load(scene.Build());
    NodeRef grid = kit.Find("Grid");
    for (int i = 0; i < 5; ++i)
        Node::Create("Cell", grid)->Add<RectTransform>();
    Rect fourth = kit.engine.ScreenRect(*grid->Child(3));
    EXPECT_EQ(fourth.x, 0);  // 3 columns fit 330 units
    EXPECT_EQ(fourth.y, 60);
    EXPECT_EQ(fourth.width, 100);
    // Five cells make two rows, the last one partly filled: 50 + 10 + 50.
    EXPECT_EQ(grid->Rect()->Height(), 110);
}

TEST(Layout, AGridOfCellsWithoutWidthHasOneCellARow) {
    TestKit kit;
    SceneBuilder scene("Grid");
    scene.Canvas()
        .Child("Grid", {0, 0, 330, 100})
        .With<GridLayout>([](GridLayout& grid) {
            // Cell width and horizontal spacing are both 0, so a column takes no room and the
            // grid's width sets no limit on their number. One column is the expected answer: the
            // third cell starts at 2 * (50 + 10) = 120.
            grid.cellSize = {0, 50};
            grid.spacing = {0, 10};
        })
        .With<ContentSizeFitter>();
    kit.Load(scene.Build());
    NodeRef grid = kit.Find("Grid");
    for (int i = 0; i < 3; ++i)
        Node::Create("Cell", grid)->Add<RectTransform>();
    EXPECT_EQ(kit.engine.ScreenRect(*grid->Child(2)).y, 120);
    EXPECT_EQ(grid->Rect()->Height(), 170);
}

TEST(Layout, RowsSizedByTheirTextWrapAtTheListsWidth) {
    TestKit kit;
    TextMetrics::Install(std::make_shared<FixedTextMetrics>(0.5f));  // every character 7 units at size 14
    SceneBuilder scene("Texts");
    scene.Canvas()
        .Child("List", {0, 0, 70, 10})
        .With<VerticalLayout>([](VerticalLayout& list) { list.controlChildMain = true; })
        .With<ContentSizeFitter>();
    kit.Load(scene.Build());
    NodeRef list = kit.Find("List");
    NodeRef row = Node::Create("Row", list);
    row->Add<RectTransform>();
    Ref<Text> text = row->Add<Text>();
    text->SetText("aaaa bbbb cccc");  // 4 characters + space a word: two words on a 70-unit line
    // "aaaa bbbb" takes 9 * 7 = 63 of the 70 units, while all 14 characters would take 98. The
    // last word wraps, and two lines of 14 make 28.
    EXPECT_EQ(row->Rect()->Height(), 28);
    EXPECT_EQ(list->Rect()->Height(), 28);
    text->SetText("aaaa");
    EXPECT_EQ(list->Rect()->Height(), 14);
    // A row without text states its height through LayoutElement, which counts even though the
    // rectangle is added after it: 14 + 30 = 44.
    Node::Create("Fixed", list)->Add<LayoutElement>()->preferredHeight = 30;
    list->Child(1)->Add<RectTransform>();
    EXPECT_EQ(list->Rect()->Height(), 44);
    // The metrics are installed for the whole program, not for this kit, so they must be taken out
    // again or later tests would measure with them. An ASSERT above would return before this line.
    TextMetrics::Install(nullptr);
}

TEST(Layout, AScrollViewShowsItsContentFromTheTopAndScrollsANodeIntoView) {
    TestKit kit;
    SceneBuilder scene("Scroll");
    auto view = scene.Canvas().Child("View", {0, 0, 200, 100});
    auto viewport = view.Child("Viewport").With<RectMask>();
    // The height of 0 is only a start: the fitter raises it to 10 * 30 = 300, three times what the
    // viewport shows.
    auto content = viewport.Child("Content", {0, 0, 200, 0});
    content.With<VerticalLayout>().With<ContentSizeFitter>();
    view.With<ScrollView>([&](ScrollView& scroll) {
        scroll.viewport = viewport;
        scroll.content = content;
    });
    kit.Load(scene.Build());
    NodeRef list = kit.Find("Content");
    for (int i = 0; i < 10; ++i) {
        NodeRef row = Node::Create("Row" + std::to_string(i), list);
        row->Add<RectTransform>()->SetSizeDelta({200, 30});
        row->Add<Image>();
    }
    kit.Frame();
    EXPECT_EQ(kit.engine.ScreenRect(*list->Child(0)).y, 0);
    // Row 9 lies outside the viewport: the mask hides it from the pointer until scrolled to.
    EXPECT_FALSE(kit.engine.HitTest(kit.CenterOf(list->Child(9))));
    // Row 9 spans 270 to 300 at first, so the click can succeed only after the kit has scrolled it
    // between 0 and 100.
    ASSERT_TRUE(kit.Click(list->Child(9)));
    Rect row9 = kit.engine.ScreenRect(*list->Child(9));
    EXPECT_GE(row9.y, 0);
    EXPECT_LE(row9.y + row9.height, 100.01f);
    Ref<ScrollView> scroll = kit.Get<ScrollView>("View");
    // Position 1 is the top and smaller values lie further down, so reaching row 9 must have
    // lowered it.
    EXPECT_LT(scroll->VerticalPosition(), 1);
    scroll->SetVerticalPosition(1);
    EXPECT_EQ(kit.engine.ScreenRect(*list->Child(0)).y, 0);
}

// A scroll view's content may be a plain rectangle that code sizes (a text as tall as its lines, with
// nothing to arrange below it): the handle follows each new size, not the size the content had when the
// view was last laid out.
TEST(Layout, AScrollViewsHandleFollowsAContentThatCodeSizes) {
    TestKit kit;
    SceneBuilder scene("Scroll");
    auto view = scene.Canvas().Child("View", {0, 0, 200, 100});
    auto viewport = view.Child("Viewport").With<RectMask>();
    auto content = viewport.Child("Content");
    auto bar = view.Child("Bar", {190, 0, 10, 100});
    auto handle = bar.Child("Handle");
    bar.With<Scrollbar>([&](Scrollbar& scrollbar) { scrollbar.handle = handle; });
    view.With<ScrollView>([&](ScrollView& scroll) {
        scroll.viewport = viewport;
        scroll.content = content;
        scroll.verticalScrollbar = bar.node()->Get<Scrollbar>();
    });
    kit.Load(scene.Build());
    Ref<RectTransform> rect = kit.Find("Content")->Rect();
    rect->SetPivot({0, 1});  // hanging from the viewport's top
    // The heights fall and then rise again, so a handle that only shrinks, or only grows, would be
    // caught. At 100 the content just fits and the handle fills the whole bar.
    for (float height : {400.0f, 200.0f, 100.0f, 250.0f}) {
        SCOPED_TRACE(height);
        // Content is stretched over the viewport, so its size delta is what it has beyond those
        // 100 units: 300 for a height of 400.
        rect->SetSizeDelta({0, height - 100});
        kit.Frame();
        const Rect shown = kit.engine.ScreenRect(*kit.Find("Handle"));
        // The handle takes the visible share of the 100-unit bar: 25, 50, 100 and then 40.
        EXPECT_NEAR(shown.height, 100 * 100 / height, 0.01f);
        EXPECT_NEAR(shown.y, 0, 0.01f) << "at the top";
    }
}

TEST(Layout, TheWalkVisitsActiveNodesInDrawingOrder) {
    TestKit kit;
    SceneBuilder scene("Walk");
    auto canvas = scene.Canvas();
    auto a = canvas.Child("A", {0, 0, 10, 10});
    a.Child("A1", {0, 0, 5, 5});
    canvas.Child("B", {20, 0, 10, 10}).Active(false);
    canvas.Child("C", {40, 0, 10, 10});
    kit.Load(scene.Build());
    std::string order;
    // The space follows each name, the last one too, so the expected text ends with one.
    kit.engine.Walk([&](const DrawItem& item) { order += item.node->Name() + " "; });
    // A parent comes before its children and a whole subtree before the next sibling, hence A1
    // ahead of C; the inactive B is left out.
    EXPECT_EQ(order, "Canvas A A1 C ");
}
