#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"

// Builds fixture trees in C++ for unit tests (and tools), the same trees a scene file gives:
//     SceneBuilder scene("Fixture");
//     auto canvas = scene.Canvas();
//     auto ok = canvas.Child("BtnOk", {100, 100, 160, 40}).With<Image>().With<Button>();
//     engine.LoadScene("Fixture", scene.Build());
// Rectangles given as {x, y, width, height} are placed from the parent's upper-left corner, y down.
class SceneBuilder {
public:
    class NodeBuilder {
    public:
        NodeBuilder(NodeRef node) : node_(node) {}

        // A child with a rectangle at {x, y, width, height} from this node's upper left (y down).
        NodeBuilder Child(const std::string& name, Rect area);
        // A child that fills this node.
        NodeBuilder Child(const std::string& name);
        // A child without a rectangle.
        NodeBuilder Group(const std::string& name);
        // Adds a T and lets `configure` set it up.
        template <class T>
        NodeBuilder& With(const std::function<void(T&)>& configure = {}) {
            Ref<T> added = node_->template Add<T>();
            if (configure) configure(*added);
            return *this;
        }
        NodeBuilder& Active(bool active) {
            node_->SetActive(active);
            return *this;
        }
        NodeRef node() const { return node_; }
        operator NodeRef() const { return node_; }

    private:
        NodeRef node_;
    };

    explicit SceneBuilder(std::string name);

    // A top-level node named "Canvas" with a ScreenCanvas and a rectangle that fills the screen.
    NodeBuilder Canvas(const std::string& name = "Canvas");
    // A top-level node without a rectangle.
    NodeBuilder Root(const std::string& name);
    // The finished tree.
    std::shared_ptr<const Template> Build() const { return scene_; }

private:
    std::shared_ptr<Template> scene_;
};
