#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SceneBuilder.h"
#include "engine/VerticalLayout.h"
#include "tests/support/TestKit.h"

namespace {

std::vector<std::string> events;

// Records pointer events as "NodeName:event".
class Watcher : public Component {
public:
    Watcher() { HandlePointer(PointerEvents::Enter | PointerEvents::Exit | PointerEvents::Down); }
    Vec2 lastEnter;

protected:
    void OnPointerEnter(const PointerEvent& e) override {
        lastEnter = e.canvas;
        events.push_back(node().Name() + ":enter");
    }
    void OnPointerExit(const PointerEvent&) override { events.push_back(node().Name() + ":exit"); }
    void OnPointerDown(const PointerEvent&) override { events.push_back(node().Name() + ":down"); }
};

std::string Joined() {
    std::string text;
    for (const std::string& e : events)
        text += (text.empty() ? "" : " ") + e;
    return text;
}

// Canvas { Panel (image, watched) { Button A (watched), Button B }, Blocker (full screen, inactive) }
class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        SceneBuilder scene("Pointer");
        auto canvas = scene.Canvas();
        auto panel = canvas.Child("Panel", {100, 100, 400, 200}).With<Image>().With<Watcher>();
        panel.Child("A", {0, 0, 100, 50}).With<Image>().With<Button>().With<Watcher>();
        panel.Child("B", {200, 0, 100, 50}).With<Image>().With<Button>();
        canvas.Child("Blocker").With<Image>().Active(false);
        kit.Load(scene.Build());
        a = kit.Get<Button>("Panel/A");
        b = kit.Get<Button>("Panel/B");
        a->onClick.AddListener([] { events.push_back("A:click"); });
        b->onClick.AddListener([] { events.push_back("B:click"); });
    }
    TestKit kit;
    Ref<Button> a;
    Ref<Button> b;
};

}  // namespace

TEST_F(Pointer, EnterAndExitBubbleToAncestorsThatHandleThem) {
    ASSERT_TRUE(kit.Hover("Panel/A"));
    EXPECT_EQ(Joined(), "Panel:enter A:enter");
    Ref<Watcher> panel = kit.Get<Watcher>("Panel");
    EXPECT_EQ(panel->lastEnter, (Vec2{150, 750 - 125}));  // canvas units, y up
    ASSERT_TRUE(kit.Hover("Panel/B"));                    // still inside Panel: only A is left
    EXPECT_EQ(Joined(), "Panel:enter A:enter A:exit");
    kit.Unhover();
    EXPECT_EQ(Joined(), "Panel:enter A:enter A:exit Panel:exit");
}

TEST_F(Pointer, AClickNeedsThePressAndTheReleaseOverTheSameButton) {
    ASSERT_TRUE(kit.Click("Panel/A"));
    ASSERT_TRUE(kit.PointerDown(kit.Find("Panel/A")));
    ASSERT_TRUE(kit.Hover("Panel/B"));
    kit.PointerUp();  // released over B: no click for either
    EXPECT_EQ(Joined(), "Panel:enter A:enter A:down A:click A:down A:exit");
}

TEST_F(Pointer, PointerDownReachesTheFirstHandlerAtThePress) {
    ASSERT_TRUE(kit.PointerDown(kit.Find("Panel/A")));
    EXPECT_EQ(events.back(), "A:down");
    kit.PointerUp();
    events.clear();
    ASSERT_TRUE(kit.PointerDown(kit.Find("Panel/B")));  // B has no handler: Panel is the first above it
    EXPECT_EQ(events.back(), "Panel:down");
}

TEST_F(Pointer, AFullScreenBlockerCatchesTheClicks) {
    kit.Find("Blocker")->SetActive(true);
    kit.Frame();
    testing::AssertionResult clicked = kit.Click("Panel/A");
    EXPECT_FALSE(clicked);
    EXPECT_NE(std::string(clicked.message()).find("covered at its centre by Canvas/Blocker"),
              std::string::npos);
    kit.engine.PointerDown(kit.CenterOf(kit.Find("Panel/A")));
    kit.engine.PointerUp(kit.CenterOf(kit.Find("Panel/A")));
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:click"), 0);
}

TEST_F(Pointer, HoveredNodesGetTheirExitWhenDeactivatedOrDestroyed) {
    ASSERT_TRUE(kit.Hover("Panel/A"));
    events.clear();
    kit.Find("Panel/A")->SetActive(false);
    kit.Frame();  // the hover is brought up to date at the end of the frame
    EXPECT_EQ(Joined(), "A:exit");
    events.clear();
    kit.Find("Panel")->Destroy();  // destroyed: the exit comes at once
    EXPECT_EQ(Joined(), "Panel:exit");
}

TEST_F(Pointer, AClickReachesOnlyAButtonActiveInTheTree) {
    NodeRef panel = kit.Find("Panel");
    Vec2 point = kit.CenterOf(kit.Find("Panel/A"));
    panel->SetActive(false);
    kit.engine.PointerDown(point);
    kit.engine.PointerUp(point);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:click"), 0);
}

TEST_F(Pointer, LaterSiblingsAreOnTop) {
    NodeRef panel = kit.Find("Panel");
    NodeRef cover = Node::Create("Cover", panel);
    Ref<RectTransform> rect = cover->Add<RectTransform>();
    rect->Stretch();
    cover->Add<Image>();
    EXPECT_EQ(kit.engine.HitTest(kit.CenterOf(kit.Find("Panel/A"))), cover);
    cover->SetSiblingIndex(0);  // now below A and B
    EXPECT_EQ(kit.engine.HitTest(kit.CenterOf(kit.Find("Panel/A"))), kit.Find("Panel/A"));
}

TEST_F(Pointer, UnderAStillPointerTheHoverFollowsEveryChangeOfWhatLiesThere) {
    // The frame finds what lies under the pointer again only after the pointer or the draw version
    // moved: each change here must still reach the hover by the end of the next frame.
    struct Case {
        const char* what;
        std::function<void(TestKit&)> change;
        const char* events;
    };
    const Case cases[] = {
        {"a node is laid over it",
         [](TestKit& k) {
             NodeRef cover = Node::Create("Cover", k.Find("Panel"));
             cover->Add<RectTransform>()->Stretch();
             cover->Add<Image>();
         },
         "A:exit"},
        {"it stops catching the pointer",
         [](TestKit& k) { k.Get<Image>("Panel/A")->SetRaycastTarget(false); }, "A:exit"},
        {"it moves away",
         [](TestKit& k) {
             k.Find("Panel/A")->GetOrAddRect()->SetAnchoredPosition({250, -100});
         },
         "A:exit"},
        {"the blocker comes up", [](TestKit& k) { k.Find("Blocker")->SetActive(true); }, "A:exit Panel:exit"},
        {"the pointer leaves and comes back to the same place",
         [](TestKit& k) {
             Vec2 at = k.engine.PointerPosition();
             k.engine.PointerLeave();
             k.engine.PointerMove(at);
         },
         "A:exit Panel:exit Panel:enter A:enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // the scene afresh
        ASSERT_TRUE(kit.Hover("Panel/A"));
        for (int frame = 0; frame < 3; ++frame)
            kit.Frame();
        const uint64_t tests = kit.engine.HoverTests();
        kit.Frame();
        EXPECT_EQ(kit.engine.HoverTests(), tests) << "nothing moved: no test";
        events.clear();
        c.change(kit);
        kit.Frame();
        EXPECT_EQ(Joined(), c.events);
    }
}

namespace {

// Records the press itself, "LABEL pressed": a button's own press and release would refuse a click
// whose release lands on another control, and so hide where the press went.
class PressWatcher : public Component {
public:
    PressWatcher() { HandlePointer(PointerEvents::Down); }
    std::string label;

protected:
    void OnPointerDown(const PointerEvent&) override { events.push_back(label + " pressed"); }
};

// Canvas { Count (an input field), Rows (a vertical list) { Row { Btn } x 3 } }: the rows are drawn for
// the count, and the count's end of edit hands the taken text to `ended`.
struct TypedRows {
    explicit TypedRows(std::function<void(TypedRows&)> ended) {
        events.clear();
        SceneBuilder scene("TypedRows");
        auto canvas = scene.Canvas();
        canvas.Child("Count", {20, 20, 200, 40}).With<Image>().With<InputField>();
        canvas.Child("Rows", {20, 100, 300, 200}).With<VerticalLayout>([](VerticalLayout& list) {
            list.spacing = 10;
        });
        kit.Load(scene.Build());
        count = kit.Get<InputField>("Count");
        count->onEndEdit.AddListener([this, ended](const std::string& text) {
            taken = text;
            ended(*this);
        });
        Draw({});
    }

    // How the rows are drawn: buttons named `button` inside rows of their own, or without them,
    // straight in the list; `height` high; the first row hidden (the list closes up over it).
    struct Look {
        std::string button = "Btn";
        bool inRow = true;
        float height = 40;
        bool firstHidden = false;
    };
    // Destroys the rows and makes three anew, each a button that reports its row when it is pressed,
    // and its row and the count taken when it is clicked.
    void Draw(const Look& look) {
        const std::string& button = look.button;
        const bool inRow = look.inRow;
        NodeRef list = kit.Find("Rows");
        for (const NodeRef& row : list->Children())
            row->Destroy();
        for (int i = 0; i < 3; ++i) {
            SceneBuilder::NodeBuilder row(Node::Create(inRow ? "Row" : button, list));
            row.node()->Add<RectTransform>()->SetSizeDelta({300, look.height});
            if (i == 0 && look.firstHidden) row.node()->SetActive(false);
            NodeRef press = inRow ? row.Child(button, {0, 0, 120, look.height}).node() : row.node();
            press->Add<Image>();
            press->Add<Button>()->onClick.AddListener(
                [this, button, i] { events.push_back(button + " " + std::to_string(i) + " at " + taken); });
            press->Add<PressWatcher>()->label = button + " " + std::to_string(i);
        }
    }
    NodeRef ButtonOfRow(size_t i) const { return kit.Find("Rows")->Child(i)->Child(0); }

    TestKit kit;
    Ref<InputField> count;
    std::string taken = "1";
};

}  // namespace

TEST(PointerAfterAnEdit, APressThatEndsAnEditReachesTheSameControlDrawnAnewInItsPlace) {
    struct Case {
        const char* what;
        std::function<void(TypedRows&)> ended;
        const char* events;
    };
    const Case cases[] = {
        {"the rows are drawn again alike", [](TypedRows& s) { s.Draw({}); }, "Btn 1 pressed Btn 1 at 7"},
        {"the rows stay", [](TypedRows&) {}, "Btn 1 pressed Btn 1 at 7"},
        {"another control is drawn in its place", [](TypedRows& s) { s.Draw({.button = "BtnOther"}); }, ""},
        // Rows of one template share their names: the row under the pointer is now the next one.
        {"shorter rows shift the next row under the pointer", [](TypedRows& s) { s.Draw({.height = 20}); },
         ""},
        {"a hidden first row shifts the next row under the pointer",
         [](TypedRows& s) { s.Draw({.firstHidden = true}); }, ""},
        {"the rows are gone",
         [](TypedRows& s) {
             for (const NodeRef& row : s.kit.Find("Rows")->Children())
                 row->Destroy();
         },
         ""},
        {"a button of that name is drawn without its row", [](TypedRows& s) { s.Draw({.inRow = false}); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypedRows s(c.ended);
        ASSERT_TRUE(s.kit.Type(s.kit.Find("Count"), "7"));
        EXPECT_EQ(s.taken, "1") << "nothing is taken while the player types";

        ASSERT_TRUE(s.kit.Click(s.ButtonOfRow(1)));  // no Enter: the press ends the edit

        EXPECT_EQ(s.taken, "7");
        EXPECT_EQ(Joined(), c.events);
        EXPECT_FALSE(s.count->IsFocused());
    }
}
