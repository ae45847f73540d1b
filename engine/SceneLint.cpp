/*
 * Replays name lookups against the scene the engine is running and describes those that miss, are
 * ambiguous or land on the wrong node. Check takes the lookups in turn: Resolve finds the node to
 * search below, a first-match search gives the node the screen would get, and a count of equal
 * names or an exact path shows whether that match can be relied on. The lookups go to the engine's
 * current scene, so it has to be loaded before Check is called.
 */
#include "engine/SceneLint.h"

#include <sstream>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"

namespace {

// Empty steps are dropped, so "/A//B/" gives A and B, and an empty chain gives no steps.
std::vector<std::string> Split(const std::string& chain) {
    std::vector<std::string> steps;
    std::stringstream stream(chain);
    std::string step;
    while (std::getline(stream, step, '/')) {
        if (!step.empty()) steps.push_back(step);
    }
    return steps;
}

// Counts `node` itself as well as everything below it, active or not. It adds to `count` without
// resetting it, so Check can sum over several top-level nodes.
void CountNamed(const Node& node, const std::string& name, int& count) {
    if (node.Name() == name) ++count;
    for (const auto& child : node.ChildList())
        CountNamed(*child, name, count);
}

bool HasComponent(const Node& node, const std::string& type) {
    for (const auto& component : node.ComponentList()) {
        if (component->TypeName() == type) return true;
    }
    return false;
}

}  // namespace

NodeRef SceneLint::Resolve(const std::string& chain, NodeRef root) {
    std::vector<std::string> steps = Split(chain);
    NodeRef at = root;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!at) {
            // The first step from the scene: the screens find their canvas among active nodes.
            at = Engine::Get().Find(steps[i]);
            if (!at) at = Engine::Get().FindIncludingInactive(steps[i]);
        } else if (i == 0) {
            at = at->Find(steps[i]);
        } else {
            // From the second step on the search starts at the children, so the node just found
            // cannot match again: "A/A" needs another A inside the first. The subtrees are
            // searched in sibling order and the first with a match wins.
            NodeRef found;
            for (const NodeRef& child : at->Children()) {
                if ((found = child->Find(steps[i]))) break;
            }
            at = found;
        }
        // A failed step ends the chain here, so an empty `at` at the top of the loop can only mean
        // the first step without a root.
        if (!at) return {};
    }
    return at;
}

// Each lookup adds at most one problem: every failed check goes on to the next lookup, and the
// component is checked last, on a node that passed the others.
std::vector<std::string> SceneLint::Check(const std::vector<Lookup>& lookups) {
    std::vector<std::string> problems;
    for (const Lookup& lookup : lookups) {
        std::string label = (lookup.root.empty() ? std::string("the scene") : "\"" + lookup.root + "\"");
        NodeRef root;
        if (!lookup.root.empty()) {
            root = Resolve(lookup.root);
            if (!root) {
                problems.push_back("root " + label + " not found (looking up \"" + lookup.name + "\")");
                continue;
            }
        }
        NodeRef found;
        int count = 0;
        if (root) {
            found = root->Find(lookup.name);
            CountNamed(*root, lookup.name, count);
        } else {
            found = Engine::Get().FindIncludingInactive(lookup.name);
            for (const NodeRef& top : Engine::Get().Roots())
                CountNamed(*top, lookup.name, count);
        }
        if (!found) {
            problems.push_back("\"" + lookup.name + "\" not found below " + label);
            continue;
        }
        if (!lookup.intended.empty()) {
            NodeRef meant = root;
            for (const std::string& step : Split(lookup.intended)) {
                NodeRef next;
                int matches = 0;
                if (meant) {
                    for (const NodeRef& child : meant->Children()) {
                        if (child->Name() == step) {
                            if (!next) next = child;
                            ++matches;
                        }
                    }
                } else {
                    for (const NodeRef& top : Engine::Get().Roots()) {
                        if (top->Name() == step) {
                            if (!next) next = top;
                            ++matches;
                        }
                    }
                }
                if (matches != 1) {
                    next = {};
                    break;
                }
                meant = next;
            }
            if (!meant) {
                problems.push_back("the intended node \"" + lookup.intended + "\" below " + label +
                                   " is missing or not unique");
                continue;
            }
            if (!(meant == found)) {
                problems.push_back("\"" + lookup.name + "\" below " + label + " finds " + found->Path() +
                                   " first, not the intended " + meant->Path());
                continue;
            }
        } else if (count > 1) {
            // Without an intended path a repeated name is a problem even though the search
            // succeeds, since the order of the nodes then decides which one is found.
            problems.push_back("\"" + lookup.name + "\" is not unique below " + label + " (" +
                               std::to_string(count) + " nodes; the first is " + found->Path() + ")");
            continue;
        }
        if (!lookup.component.empty() && !HasComponent(*found, lookup.component)) {
            problems.push_back(found->Path() + " has no " + lookup.component);
        }
    }
    return problems;
}
