#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Template.h"

class SceneValue;

// The outcome of reading a scene or template file: the tree, or the errors and no tree.
struct SceneLoadResult {
    std::shared_ptr<Template> scene;  // empty when there were errors
    std::vector<std::string> errors;  // "FILE:LINE: what is wrong"
};

// Reads the one YAML format of scenes (data/scenes/) and templates (data/Prefabs/):
//
//   nodes:                        # the top-level nodes, in order
//     - name: Canvas              # required; names need not be unique
//       active: true              # optional, true by default
//       layer: 5                  # optional, 0 by default
//       rect: {anchorMin: [0, 0], anchorMax: [1, 1], pivot: [0.5, 0.5], pos: [0, 0], size: [0, 0]}
//                                 # optional RectTransform properties (also: stretch, z, scale,
//                                 # offsetMin, offsetMax); `rect: {}` adds one with the defaults
//       components:               # optional, in order: one map per component
//         - ScreenCanvas: {}
//         - UiMain: {BtnBack: Canvas/AreaTabs/BtnBack, enabled: true}
//       children: [...]           # optional, nodes in sibling order
//
// A component property that refers to a node (or to a component on it) holds the node's path from the
// top-level nodes, each step naming exactly one child ("Canvas/AreaTabs/BtnBack"), or null. Every
// component also takes `enabled`. Properties are applied in the order the type declares them.
// Unknown keys, components and properties, bad values and dangling or ambiguous paths are errors; a file
// with any error yields no tree.
class SceneLoader {
public:
    // Parses `text`; `file` names it in error messages.
    static SceneLoadResult Parse(const std::string& text, const std::string& file);
    // The tree of a document SceneValue::Parse has read: what Parse gives for its text.
    static SceneLoadResult Build(const SceneValue& document, const std::string& file);
    // Reads and parses the file at `path`.
    static SceneLoadResult LoadFile(const std::string& path);
};
