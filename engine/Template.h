#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

// A tree of nodes outside any scene: a row template from data/Prefabs/, or a scene file before it runs.
// Its nodes are never active in the tree and get no events; copies of them do.
class Template {
public:
    // An empty template named `name` (SceneBuilder and the scene loader fill it).
    explicit Template(std::string name);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // The resource path or file it came from.
    const std::string& Name() const { return name_; }
    // The top-level nodes in file order.
    std::vector<NodeRef> Roots() const { return container_->Children(); }
    // The first top-level node (empty for an empty template).
    NodeRef Root() const { return container_->Child(0); }
    // The holder of the top-level nodes; create nodes below it to fill the template.
    NodeRef Holder() const { return container_->Self(); }

    // A copy of the first top-level node below `parent` (a root of the running scene when empty).
    NodeRef Instantiate(NodeRef parent = {}) const;

private:
    std::string name_;
    std::unique_ptr<Node> container_;
};
