#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

// One name a screen looks up by first match: below `root`, the node named `name`.
struct Lookup {
    // The node the screen searches below, as a chain of first-match lookups from the scene
    // ("Canvas/MapArea": the first "MapArea" below the first active "Canvas"); "" for the whole scene.
    std::string root;
    // The name looked up.
    std::string name;
    // A component type the node must carry ("Button", "Text"; "" for none).
    std::string component;
    // When the name is not unique below the root: the exact path below the root of the node meant
    // ("Areas/Info/TextName"). Empty: the name must be unique below the root.
    std::string intended;
};

// The scene lint: checks that what screens look up by name resolves, by first match, to the intended node.
class SceneLint {
public:
    // The problems found for `lookups` in the running scene (empty when all is well), one text each.
    static std::vector<std::string> Check(const std::vector<Lookup>& lookups);
    // The first node below `root` (root first, inactive included) named `name` along a chain "A/B/C"
    // of first-match lookups; starting from the scene when `root` is empty.
    static NodeRef Resolve(const std::string& chain, NodeRef root = {});
};
