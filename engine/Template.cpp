/*
 * Keeps template nodes in their own container and copies the first one on request.
 */
#include "engine/Template.h"

#include "engine/Ref.h"

Template::Template(std::string name) : name_(std::move(name)), container_(Node::MakeContainer(false)) {}

Template::~Template() = default;

NodeRef Template::Instantiate(NodeRef parent) const {
    NodeRef root = Root();
    if (!root) throw MissingObjectError("template " + name_ + " is empty");
    // The `::` picks the free function; the plain name would find this member.
    return ::Instantiate(root, parent);
}
