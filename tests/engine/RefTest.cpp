/*
 * Checks that a handle to a node or component turns false as soon as its object is destroyed, be
 * it by Destroy, by a scene change or by the end of the engine. Nodes live in the engine that
 * TestKit sets up, so a kit comes before the first Node::Create. Destroying takes effect in two
 * steps: handles, lookups and child counts change at once, while the memory stays until the frame
 * ends, which lets a button listener destroy the row it runs from.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/RectMask.h"
#include "engine/Ref.h"
#include "engine/SceneBuilder.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestKit.h"

namespace {

// What a screen keeps in a static: it outlives every scene.
NodeRef keptByAStatic;

}  // namespace

TEST(Ref, ReadsAbsentOnceItsObjectIsDestroyed) {
    TestKit kit;
    NodeRef node = Node::Create("N");
    Ref<Text> text = node->Add<Text>();
    Ref<Component> asComponent = text;
    EXPECT_TRUE(text);
    EXPECT_EQ(asComponent.As<Text>(), text);
    EXPECT_FALSE(asComponent.As<Button>());
    node->Destroy();
    // Absent at once, not only once the frame has freed the memory.
    EXPECT_FALSE(node);
    EXPECT_FALSE(text);
    EXPECT_EQ(text.Get(), nullptr);
    // Get hands out a null pointer for an absent object, whereas the arrow throws, so a stale use
    // fails loudly.
    EXPECT_THROW(text->SetText("x"), MissingObjectError);
    kit.Frame();
    EXPECT_FALSE(text);
}

TEST(Ref, AStaticHandleOutlivesItsSceneAndEngine) {
    {
        TestKit kit;
        SceneBuilder scene("One");
        scene.Root("Thing");
        kit.Load(scene.Build(), "One");
        keptByAStatic = kit.engine.Find("Thing");
        // Without this the later checks for an absent handle would pass on one that was empty from
        // the start.
        ASSERT_TRUE(keptByAStatic);
        SceneBuilder next("Two");
        next.Root("Other");
        kit.Load(next.Build(), "Two");
        EXPECT_FALSE(keptByAStatic);
    }
    TestKit later;
    Node::Create("New");  // may reuse the freed slot: the generation tells them apart
    EXPECT_FALSE(keptByAStatic);
}

TEST(Ref, ADestroyedComponentLeavesItsNodeInPlace) {
    TestKit kit;
    NodeRef node = Node::Create("N");
    Ref<Button> button = node->Add<Button>();
    button->Destroy();
    EXPECT_FALSE(button);
    EXPECT_TRUE(node);
    EXPECT_FALSE(node->Get<Button>());
}

TEST(Ref, AStaleHandleInAHandlerCostsThatHandlerOnly) {
    TestKit kit;
    LogCapture log;
    Ref<Text> gone = Node::Create("Gone")->Add<Text>();
    gone->GetNode()->Destroy();
    Ref<Button> button = Node::Create("B")->Add<Button>();
    int after = 0;
    // The arrow throws here; the error must be logged and end this listener alone, so that the
    // next one still counts to 1.
    button->onClick.AddListener([gone] { gone->SetText("never"); });
    button->onClick.AddListener([&] { ++after; });
    button->Press();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("destroyed or empty reference"));
}

TEST(Destroy, ARowsOwnListenerCanRebuildTheListThatHoldsIt) {
    TestKit kit;
    SceneBuilder scene("List");
    auto canvas = scene.Canvas();
    canvas.Child("List", {0, 0, 400, 400}).With<VerticalLayout>();  // rows one below the other
    kit.Load(scene.Build());
    NodeRef list = kit.Find("List");
    int rebuilds = 0;
    // The rows' listeners call this function again through a reference, so it has to outlive the
    // last click.
    std::function<void()> rebuild = [&] {
        ++rebuilds;
        for (const NodeRef& row : list->Children())
            row->Destroy();
        for (int i = 0; i < 3; ++i) {
            NodeRef row = Node::Create("Row", list);
            row->Add<RectTransform>()->SetSizeDelta({100, 30});
            row->Add<Image>();
            row->Add<Button>()->onClick.AddListener([&] { rebuild(); });
        }
    };
    rebuild();
    kit.Frame();
    NodeRef first = list->Child(0);
    ASSERT_TRUE(kit.Click(first));
    // The clicked row is gone at once; the new rows are in place; nothing is freed until the frame ends.
    EXPECT_EQ(rebuilds, 2);
    EXPECT_FALSE(first);
    // The three destroyed rows leave the count at once; otherwise it would be 6 here.
    EXPECT_EQ(list->ChildCount(), 3u);
    kit.Frame();
    EXPECT_EQ(list->ChildCount(), 3u);
}

TEST(Destroy, DestroyedNodesAreNoLongerFoundOrWalked) {
    TestKit kit;
    SceneBuilder scene("S");
    scene.Canvas().Child("Dialog", {0, 0, 10, 10});
    kit.Load(scene.Build());
    NodeRef dialog = kit.Find("Dialog");
    dialog->Destroy();
    EXPECT_FALSE(kit.engine.FindIncludingInactive("Dialog"));
    int walked = 0;
    // The comparison adds 1 for each draw item that belongs to Dialog.
    kit.engine.Walk([&](const DrawItem& item) { walked += item.node->Name() == "Dialog"; });
    EXPECT_EQ(walked, 0);
}
