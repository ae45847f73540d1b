/*
 * Lays out the subtrees around changed nodes, measuring from the children up and placing from the
 * parents down. Run turns dirty ids into the outermost nodes affected, and ArrangeTree walks down
 * from each: a fitter sets the node's own size, then an enabled group sizes and places its
 * children and walks on into them itself. To size a child, a group asks PreferredSize, which
 * recurses through nested groups. Parents are settled before children because Arrange reads the
 * node's current size, while a scroll view is applied after its content.
 */
#include "engine/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/BoxLayout.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/GridLayout.h"
#include "engine/LayoutElement.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

namespace {

// True while Run works, so that a call of Run from inside a layout pass returns at once. It is one
// flag for the whole process, not one per engine.
bool running = false;

LayoutController* GroupOf(const Node& node) {
    LayoutController* group = node.GroupRaw();
    return group != nullptr && group->Enabled() ? group : nullptr;
}

ContentSizeFitter* FitterOf(const Node& node) {
    ContentSizeFitter* fitter = node.FitterRaw();
    return fitter != nullptr && fitter->Enabled() ? fitter : nullptr;
}

// Counts disabled parts too, unlike GroupOf and FitterOf: a node with one takes the full pass in
// Run, not the shortcut for leaves.
bool HasLayoutParts(const Node& node) {
    return node.GroupRaw() != nullptr || node.FitterRaw() != nullptr || node.ScrollRaw() != nullptr;
}

// Children a container places: active, with a rectangle, not opted out.
std::vector<Node*> LaidOutChildren(const Node& node) {
    std::vector<Node*> children;
    for (const auto& child : node.ChildList()) {
        if (!child->ActiveSelf() || child->RectRaw() == nullptr) continue;
        if (LayoutElement* element = child->ElementRaw(); element != nullptr && element->ignoreLayout)
            continue;
        children.push_back(child.get());
    }
    return children;
}

// Places `child` with its upper-left corner at `corner` (from the container's upper left, y down) and size.
void Place(Node& child, Vec2 corner, Vec2 size) {
    // Needs a child from LaidOutChildren, which has left out those without a rectangle. With both
    // anchors on the parent's upper-left corner, the size delta is the size itself.
    RectTransform& rect = *child.RectRaw();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetSizeDelta(size);
    Vec2 pivot = rect.Pivot();
    // The position is that of the pivot, with y up. Corner (10, 20), size (100, 40) and pivot
    // (0.5, 0.5) give (60, -40).
    rect.SetAnchoredPosition({corner.x + size.x * pivot.x, -(corner.y + size.y * (1 - pivot.y))});
}

void ApplyScrollViews(Node& node) {
    // A scroll view's content sits one (view > content) or two (view > viewport > content) levels down.
    Node* up = node.ParentRaw();
    for (int level = 0; level < 2 && up != nullptr && !up->IsContainer(); ++level, up = up->ParentRaw()) {
        if (ScrollView* view = up->ScrollRaw(); view != nullptr && view->content.Get() == &node) {
            view->Apply();
            return;
        }
    }
}

}  // namespace

bool Layout::Running() {
    return running;
}

void Layout::SetSize(Node& node, int axis, float size) {
    RectTransform* rect = node.RectRaw();
    if (rect == nullptr) return;
    Vec2 parent = rect->ParentSizeNow();
    Vec2 delta = rect->SizeDelta();
    // The size delta is what the size adds to the span between the anchors. In a parent 400 wide,
    // anchors 0 to 1 span 400, so a size of 300 needs a delta of -100; equal anchors span 0 and
    // the delta is the size.
    float span = axis == 0 ? parent.x * (rect->AnchorMax().x - rect->AnchorMin().x)
                           : parent.y * (rect->AnchorMax().y - rect->AnchorMin().y);
    if (axis == 0) {
        delta.x = size - span;
    } else {
        delta.y = size - span;
    }
    rect->SetSizeDelta(delta);
}

Vec2 Layout::PreferredSize(Node& node, float width) {
    Vec2 size = node.RectRaw() != nullptr ? node.RectRaw()->SizeNow() : Vec2{0, 0};
    LayoutElement* element = node.ElementRaw();
    bool fixedWidth = element != nullptr && element->preferredWidth >= 0;
    bool fixedHeight = element != nullptr && element->preferredHeight >= 0;
    // Replaces the width before measuring, so that a text's height is that of its lines wrapped at
    // the fixed width. A negative preferred size in the element means not set.
    if (fixedWidth) width = element->preferredWidth;
    Vec2 content = size;
    if (LayoutController* group = GroupOf(node)) {
        content = group->Preferred(node, width);
    } else if (Text* text = node.TextRaw()) {
        // A width of 0 or less means the caller sets none; the text then wraps at its current
        // width.
        float wrapAt = width > 0 ? width : size.x;
        content = {text->PreferredWidth(), text->PreferredHeightAt(wrapAt)};
    }
    if (fixedWidth) content.x = element->preferredWidth;
    if (fixedHeight) content.y = element->preferredHeight;
    return content;
}

void Layout::ArrangeTree(Node& node) {
    if (!node.IsContainer()) {
        // The fitter goes first, since the group below places its children within the size the
        // fitter sets.
        if (ContentSizeFitter* fitter = FitterOf(node)) fitter->Arrange(node);
        if (LayoutController* group = GroupOf(node)) {
            group->Arrange(node);
            return;  // the group arranged its children's subtrees
        }
        if (ScrollView* view = node.ScrollRaw()) {
            for (const auto& child : node.ChildList())
                ArrangeTree(*child);
            // Comes after the children, whose own fitters and groups may still have changed the
            // content's size.
            view->Apply();
            return;
        }
    }
    for (const auto& child : node.ChildList())
        ArrangeTree(*child);
}

void Layout::Run(Engine&, const std::vector<ObjectId>& dirty) {
    if (running) return;
    running = true;
    std::vector<Node*> roots;
    for (ObjectId id : dirty) {
        // Only nodes are marked dirty; a reused slot has another generation and reads as nullptr.
        auto* node = static_cast<Node*>(Object::Lookup(id));
        if (node == nullptr || !node->InScene()) continue;
        // Climb while a container above places this node: its size may change the container's.
        Node* root = node;
        // A text in a column that itself sits in a row, both with enabled groups, climbs to the
        // row. The climb ends at the first parent without an enabled group, as nothing there
        // places the node.
        while (true) {
            Node* parent = root->ParentRaw();
            if (parent == nullptr || parent->IsContainer() || GroupOf(*parent) == nullptr) break;
            root = parent;
        }
        if (root == node && !HasLayoutParts(*node) && !node->IsContainer() && node->ChildList().empty()) {
            // A leaf has nothing to arrange, but a scroll view that shows it as its content (a text
            // sized by code) must size its handle and place it for the new size.
            ApplyScrollViews(*node);
            continue;
        }
        roots.push_back(root);
    }
    // Sorted by address, not by depth: this brings duplicates together for unique and lets
    // binary_search below test the ancestors.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    // A root inside another root's subtree is laid out with it.
    std::vector<Node*> outer;
    for (Node* root : roots) {
        bool inside = false;
        for (Node* up = root->ParentRaw(); up != nullptr && !inside; up = up->ParentRaw()) {
            inside = std::binary_search(roots.begin(), roots.end(), up);
        }
        if (!inside) outer.push_back(root);
    }
    for (Node* root : outer) {
        ArrangeTree(*root);
        // A root may itself be the content of a scroll view above it, which ArrangeTree, going
        // only downwards, does not reach.
        ApplyScrollViews(*root);
    }
    running = false;
}

// --- row containers ---

Vec2 BoxLayout::Preferred(Node& node, float width) {
    std::vector<Node*> children = LaidOutChildren(node);
    // Only a column passes a width on to its children; a row measures them with -1, no given
    // width.
    float innerCross =
        vertical_ ? (width > 0 ? width : node.RectRaw()->SizeNow().x) - padding.left - padding.right : 0;
    float main = 0;
    float cross = 0;
    for (Node* child : children) {
        Vec2 own = child->RectRaw()->SizeNow();
        Vec2 preferred = Layout::PreferredSize(*child, vertical_ && controlChildCross ? innerCross : -1);
        float childMain =
            vertical_ ? (controlChildMain ? preferred.y : own.y) : (controlChildMain ? preferred.x : own.x);
        float childCross = vertical_ ? preferred.x : preferred.y;
        main += childMain;
        cross = std::max(cross, childCross);
    }
    // Gaps lie only between children: heights 20 and 30 with spacing 5 and padding 10 above and
    // below make 75. Without children only the padding is left.
    if (children.size() > 1) main += spacing * static_cast<float>(children.size() - 1);
    if (vertical_) return {cross + padding.left + padding.right, main + padding.top + padding.bottom};
    return {main + padding.left + padding.right, cross + padding.top + padding.bottom};
}

void BoxLayout::Arrange(Node& node) {
    Vec2 size = node.RectRaw()->SizeNow();
    float innerWidth = size.x - padding.left - padding.right;
    float innerHeight = size.y - padding.top - padding.bottom;
    float offset = vertical_ ? padding.top : padding.left;
    for (Node* child : LaidOutChildren(node)) {
        Vec2 own = child->RectRaw()->SizeNow();
        Vec2 childSize = own;
        if (vertical_) {
            if (controlChildCross) childSize.x = innerWidth;
            // The height is measured at the width just chosen, because a wrapped text grows taller
            // as it gets narrower.
            if (controlChildMain) childSize.y = Layout::PreferredSize(*child, childSize.x).y;
            Place(*child, {padding.left, offset}, childSize);
            offset += childSize.y + spacing;
        } else {
            if (controlChildCross) childSize.y = innerHeight;
            if (controlChildMain) childSize.x = Layout::PreferredSize(*child, -1).x;
            Place(*child, {offset, padding.top}, childSize);
            offset += childSize.x + spacing;
        }
        // Follows Place, so that the child's own group or fitter starts from the size given here.
        Layout::ArrangeTree(*child);
    }
}

int GridLayout::Columns(float width, int count) const {
    if (columns > 0) return columns;
    // At least 1, which keeps the bounds of the clamp below in order for an empty grid.
    int most = std::max(count, 1);
    float step = cellSize.x + spacing.x;
    // Written as a negation so that a step that is not a number ends here too.
    if (!(step > 0)) return 1;  // cells that take no width (a scene's mistake): one a row
    float inner = width - padding.left - padding.right;
    // Clamped before the conversion: a count of cells beyond an int's range would be undefined.
    float fit = std::floor((inner + spacing.x) / step);
    // The spacing is added to the inner width because the last column needs no gap after it: inner
    // width 300, cells of 90 and spacing 10 give 310 / 100, so 3 columns. The result is at least
    // 1, and callers divide by it.
    return static_cast<int>(std::clamp(fit, 1.0f, static_cast<float>(most)));
}

Vec2 GridLayout::Preferred(Node& node, float width) {
    int count = static_cast<int>(LaidOutChildren(node).size());
    float available = width > 0 ? width : node.RectRaw()->SizeNow().x;
    int cols = Columns(available, count);
    // Rounds up, so a last row that is not full counts: 7 children in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    float w = padding.left + padding.right + static_cast<float>(cols) * cellSize.x +
              static_cast<float>(std::max(cols - 1, 0)) * spacing.x;
    float h = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
              static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
    return {w, h};
}

void GridLayout::Arrange(Node& node) {
    std::vector<Node*> children = LaidOutChildren(node);
    int cols = Columns(node.RectRaw()->SizeNow().x, static_cast<int>(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, the child at index 4 goes to column 1 of row 1, both counted from 0.
        int col = static_cast<int>(i) % cols;
        int row = static_cast<int>(i) / cols;
        Vec2 corner{padding.left + static_cast<float>(col) * (cellSize.x + spacing.x),
                    padding.top + static_cast<float>(row) * (cellSize.y + spacing.y)};
        Place(*children[i], corner, cellSize);
        Layout::ArrangeTree(*children[i]);
    }
}

// --- content size fitter ---

Vec2 ContentSizeFitter::Preferred(Node& node, float width) {
    if (LayoutController* group = GroupOf(node)) return group->Preferred(node, width);
    Vec2 size = node.RectRaw() != nullptr ? node.RectRaw()->SizeNow() : Vec2{};
    if (Text* text = node.TextRaw()) {
        // A fitted width is the text's own, so its height is measured there; otherwise the text
        // wraps at the width it has been given.
        float w = fitWidth ? text->PreferredWidth() : (width > 0 ? width : size.x);
        return {text->PreferredWidth(), text->PreferredHeightAt(w)};
    }
    return size;
}

void ContentSizeFitter::Arrange(Node& node) {
    if (node.RectRaw() == nullptr) return;
    // Both axes are measured before either is set, so setting the width cannot change the height
    // used below.
    Vec2 preferred = Preferred(node, fitWidth ? -1 : node.RectRaw()->SizeNow().x);
    if (fitWidth) Layout::SetSize(node, 0, preferred.x);
    if (fitHeight) Layout::SetSize(node, 1, preferred.y);
}
