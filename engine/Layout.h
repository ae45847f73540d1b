#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

class Engine;
class Node;

// The layout pass: row containers, content size fitters and scroll views are applied to what changed.
class Layout {
public:
    // Lays out every subtree that the nodes `dirty` belong to.
    static void Run(Engine& engine, const std::vector<ObjectId>& dirty);
    // The size `node` would like inside a container, given `width` available (<= 0: unknown).
    static Vec2 PreferredSize(Node& node, float width);
    // Applies the controllers of `node` and of the nodes below it.
    static void ArrangeTree(Node& node);
    // Sets the laid-out size of `node` on one axis (0: x, 1: y), whatever its anchors.
    static void SetSize(Node& node, int axis, float size);
    // True while the pass runs (changes it makes do not mark anything dirty).
    static bool Running();
};
