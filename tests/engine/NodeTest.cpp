/*
 * Checks how the node tree answers searches and how it handles activity, sibling order and changes
 * of parent. The search tests load one tree in which names repeat and tell equal names apart by
 * layer or path; the others create nodes directly in a running TestKit.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SceneBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestKit.h"

namespace {

// A tree with repeated names: Root { A { X, B { X } }, B (inactive) { X } }.
std::shared_ptr<const Template> RepeatedNames() {
    SceneBuilder scene("Names");
    auto root = scene.Root("Root");
    auto a = root.Group("A");
    // The layers 1, 2 and 3 serve only as marks that show which X a search returned.
    a.Group("X").node()->SetLayer(1);
    a.Group("B").Group("X").node()->SetLayer(2);
    auto b = root.Group("B");
    b.Group("X").node()->SetLayer(3);
    b.Active(false);
    return scene.Build();
}

}  // namespace

TEST(Node, FindIsDepthFirstRootFirstAndIncludesInactiveNodes) {
    TestKit kit;
    kit.Load(RepeatedNames());
    NodeRef root = kit.engine.Find("Root");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Find("Root"), root);     // the root itself comes first
    EXPECT_EQ(root->Find("X")->Layer(), 1);  // depth first: A's own X before A/B/X
    // The B inside A wins over the B directly below Root: A's subtree is searched to its end
    // first.
    EXPECT_EQ(root->Find("B")->Path(), "Root/A/B");
    // Taken by index, because a search for "B" gives the other one.
    NodeRef inactiveB = root->Child(1);
    EXPECT_FALSE(inactiveB->ActiveInTree());
    EXPECT_EQ(inactiveB->Find("X")->Layer(), 3);  // inactive subtrees are searched too
    EXPECT_FALSE(root->Find("x"));                // names are case-sensitive
}

TEST(Node, EngineFindSeesOnlyActiveNodes) {
    TestKit kit;
    kit.Load(RepeatedNames());
    NodeRef root = kit.engine.Find("Root");
    // B is inactive from the start, so now no X is active in the tree.
    root->Child(0)->SetActive(false);  // A
    EXPECT_FALSE(kit.engine.Find("X"));
    EXPECT_EQ(kit.engine.FindIncludingInactive("X")->Layer(), 1);
    root->Child(1)->SetActive(true);
    EXPECT_EQ(kit.engine.Find("X")->Layer(), 3);
}

TEST(Node, ActiveInTreeFollowsEveryAncestor) {
    TestKit kit;
    NodeRef parent = Node::Create("Parent");
    NodeRef child = Node::Create("Child", parent);
    EXPECT_TRUE(child->ActiveInTree());
    parent->SetActive(false);
    // A node's own switch is left alone when its parent goes inactive, which is why moving it
    // below an active parent is enough to bring it back.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInTree());
    NodeRef other = Node::Create("Other");
    child->SetParent(other);
    EXPECT_TRUE(child->ActiveInTree());
    EXPECT_EQ(child->Parent(), other);
}

TEST(Node, ChildrenKeepTheirOrderAndCanBeMoved) {
    TestKit kit;
    NodeRef list = Node::Create("List");
    for (const char* name : {"a", "b", "c"})
        Node::Create(name, list);
    // The others close up behind it: c goes to 0, a to 1 and b to 2.
    list->Child(2)->SetSiblingIndex(0);
    std::string order;
    for (const NodeRef& child : list->Children())
        order += child->Name();
    EXPECT_EQ(order, "cab");
    EXPECT_EQ(list->Child(1)->SiblingIndex(), 1);
    // An index past the end gives an empty reference.
    EXPECT_FALSE(list->Child(7));
}

TEST(Node, RefusesToMoveBelowItself) {
    TestKit kit;
    LogCapture log;
    NodeRef parent = Node::Create("Parent");
    NodeRef child = Node::Create("Child", parent);
    // This would close a loop of two nodes with no root above them. The call is refused with a log
    // entry, and both parents stay as they were.
    parent->SetParent(child);
    EXPECT_FALSE(parent->Parent());
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_TRUE(log.Contains("below itself"));
}
