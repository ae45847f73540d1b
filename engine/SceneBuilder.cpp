/*
 * Builds a template's node tree in code: Canvas and Root create top nodes under the template's
 * holder, and the builder they return adds nodes below its own.
 */
#include "engine/SceneBuilder.h"

#include "engine/ScreenCanvas.h"

SceneBuilder::SceneBuilder(std::string name) : scene_(std::make_shared<Template>(std::move(name))) {}

SceneBuilder::NodeBuilder SceneBuilder::Canvas(const std::string& name) {
    NodeRef node = Node::Create(name, scene_->Holder());
    node->Add<RectTransform>();
    node->Add<ScreenCanvas>();
    return NodeBuilder(node);
}

SceneBuilder::NodeBuilder SceneBuilder::Root(const std::string& name) {
    return NodeBuilder(Node::Create(name, scene_->Holder()));
}

SceneBuilder::NodeBuilder SceneBuilder::NodeBuilder::Child(const std::string& name, Rect area) {
    NodeRef child = Node::Create(name, node_);
    Ref<RectTransform> rect = child->Add<RectTransform>();
    // Anchors and pivot sit at the parent's top left corner, and y is negated because `area`
    // counts downwards: {10, 20, 100, 50} gives position (10, -20) and size (100, 50).
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({area.width, area.height});
    rect->SetAnchoredPosition({area.x, -area.y});
    return NodeBuilder(child);
}

SceneBuilder::NodeBuilder SceneBuilder::NodeBuilder::Child(const std::string& name) {
    NodeRef child = Node::Create(name, node_);
    child->Add<RectTransform>()->Stretch();
    return NodeBuilder(child);
}

// Adds no RectTransform, unlike both forms of Child.
SceneBuilder::NodeBuilder SceneBuilder::NodeBuilder::Group(const std::string& name) {
    return NodeBuilder(Node::Create(name, node_));
}
