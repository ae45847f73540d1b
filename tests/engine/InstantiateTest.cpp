/*
 * Checks that instantiating a template or a scene node yields a deep, independent copy that then
 * lives like any new node. One test goes the whole way from YAML: the component type is
 * registered, the template text is added to the kit's resources, loaded and copied twice. The
 * others build their nodes in code and compare the copy with its source after a change or a frame.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "tests/support/TestKit.h"

namespace {

// A row component with fields a template sets, one of them a reference into the row.
class RowInfo : public Component {
public:
    int count = 0;
    std::string label;
    NodeRef badge;
    // The YAML gives this as a node path: Row/Title names the node, and the field receives the
    // Text component on it.
    Ref<Text> title;
};

// The names given here are the keys the YAML uses, so the test calls this before it loads the
// template.
void RegisterRowInfo() {
    ComponentRegistry::Register<RowInfo>("RowInfo")
        .Field("count", &RowInfo::count)
        .Field("label", &RowInfo::label)
        .Field("badge", &RowInfo::badge)
        .Field("title", &RowInfo::title);
}

const char* const RowYaml = R"(
nodes:
  - name: Row
    rect: {size: [300, 30]}
    components:
      - RowInfo: {count: 3, label: first, badge: Row/Badge, title: Row/Title}
    children:
      - name: Title
        rect: {}
        components:
          - Text: {text: Hello, bold: true}
      - name: Badge
        active: false
        rect: {}
)";

}  // namespace

TEST(Instantiate, CopiesComponentsFieldsAndActiveFlagsDeeply) {
    TestKit kit;
    RegisterRowInfo();
    kit.resources->AddTemplate("Prefabs/Row", RowYaml);
    std::shared_ptr<const Template> row = Resources::LoadTemplate("Prefabs/Row");
    ASSERT_TRUE(row);
    NodeRef list = Node::Create("List");
    // Two copies under one parent, so that a reference or a text shared between copies would show.
    NodeRef a = row->Instantiate(list);
    NodeRef b = row->Instantiate(list);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Parent(), list);
    Ref<RowInfo> info = a->Get<RowInfo>();
    EXPECT_EQ(info->count, 3);
    EXPECT_EQ(info->label, "first");
    // References inside the template point into each copy, not into the template or the other copy.
    EXPECT_EQ(info->badge, a->Find("Badge"));
    EXPECT_EQ(info->title, a->Find("Title")->Get<Text>());
    EXPECT_EQ(b->Get<RowInfo>()->badge, b->Find("Badge"));
    EXPECT_FALSE(a->Find("Badge")->ActiveSelf());
    EXPECT_TRUE(a->Find("Title")->Get<Text>()->Bold());
    // Changing a copy leaves the template and the other copy alone.
    info->title->SetText("Changed");
    EXPECT_EQ(b->Find("Title")->Get<Text>()->GetText(), "Hello");
    EXPECT_EQ(row->Root()->Find("Title")->Get<Text>()->GetText(), "Hello");
    EXPECT_FALSE(row->Root()->ActiveInTree());
}

TEST(Instantiate, ACopyOfASceneNodeIsIndependentOfItsOriginal) {
    TestKit kit;
    NodeRef original = Node::Create("Original");
    original->Add<Text>()->SetText("a");
    NodeRef copy = Instantiate(original);
    copy->Get<Text>()->SetText("b");
    EXPECT_EQ(original->Get<Text>()->GetText(), "a");
    EXPECT_EQ(copy->Name(), "Original");
    EXPECT_NE(copy, original);
}

TEST(Instantiate, TheCopyIsEnabledAndStartedLikeAnyNewNode) {
    TestKit kit;
    struct Counter : Component {
        int enables = 0;
        int starts = 0;
        void OnEnable() override { ++enables; }
        void OnStart() override { ++starts; }
    };
    Template tpl("T");
    // The node is parented to the template's Holder, which makes it the Root that Instantiate
    // copies. Since it is built in code, Counter needs no registration.
    Node::Create("Root", tpl.Holder())->Add<Counter>();
    NodeRef copy = tpl.Instantiate();
    // OnEnable has run by the time Instantiate returns; starts is read further down, after the
    // frame in which the new node starts.
    EXPECT_EQ(copy->Get<Counter>()->enables, 1);
    EXPECT_EQ(tpl.Root()->Get<Counter>()->enables, 0);  // template nodes get no events
    kit.Frame();
    EXPECT_EQ(copy->Get<Counter>()->starts, 1);
}
