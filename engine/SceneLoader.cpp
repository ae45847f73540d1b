/*
 * Turns a parsed scene document into a Template tree, collecting every error it meets on the way.
 * A first pass walks the document recursively, creating nodes below the template's holder and
 * filling their components through the property readers of the registry. Those readers report back
 * through the SceneContext interface, which gathers errors and sets references aside. A second
 * pass, once all nodes exist, looks up the referenced paths and hands each target to its property.
 * The tree is given out only if neither pass left an error.
 */
#include "engine/SceneLoader.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"

namespace {

class Loader : public SceneContext {
public:
    explicit Loader(std::string file) : file_(std::move(file)) {}

    void Error(const SceneValue& at, const std::string& message) override {
        errors.push_back(Where(at) + message);
    }

    // Only records the reference, since its path may name a node further down the file that does
    // not exist yet. `assign` runs in Resolve, after all nodes and their other properties have
    // been read. The position is kept as finished text for the error message.
    void Refer(const SceneValue& at, const std::string& path,
               std::function<std::string(Node*)> assign) override {
        pending_.push_back({Where(at), path, std::move(assign)});
    }

    // A syntax error is reported alone, as there is no document to look through for more.
    SceneLoadResult Run(const std::string& text) {
        SceneValue document;
        std::string syntax;
        int syntaxLine = 0;
        if (!SceneValue::Parse(text, document, syntax, syntaxLine)) {
            SceneLoadResult result;
            result.errors.push_back(file_ + ":" + std::to_string(syntaxLine) + ": " + syntax);
            return result;
        }
        return Build(document);
    }

    // Errors and references pile up in the loader and are not cleared at the start, so a Loader
    // serves for one document. Empty text parses to a null value, which is not a map, and so ends
    // as an error too.
    SceneLoadResult Build(const SceneValue& document) {
        SceneLoadResult result;
        auto scene = std::make_shared<Template>(file_);
        if (!document.IsMap()) {
            errors.push_back(file_ + ":1: expected a map with the key \"nodes\"");
        } else {
            for (const auto& entry : document.entries) {
                if (entry.first.Scalar() != "nodes")
                    Error(entry.first, "unknown key \"" + entry.first.Scalar() + "\"");
            }
            const SceneValue* nodes = document.Find("nodes");
            if (nodes == nullptr || !nodes->IsSequence()) {
                errors.push_back(file_ + ":1: expected a list \"nodes\"");
            } else {
                NodeRef holder = scene->Holder();
                for (const SceneValue& item : nodes->items)
                    ReadNode(item, *holder);
                // FindPath starts at the holder, so this must be set before Resolve runs.
                // Top-level nodes are the holder's children, which lets the first step of a path
                // be matched like the others.
                holder_ = holder.Get();
                Resolve();
            }
        }
        result.errors = std::move(errors);
        // The test has to read `result.errors`, because `errors` was moved from on the line above.
        if (result.errors.empty()) result.scene = std::move(scene);
        return result;
    }

    std::vector<std::string> errors;

private:
    struct Pending {
        std::string where;
        std::string path;
        std::function<std::string(Node*)> assign;
    };

    std::string Where(const SceneValue& at) const { return file_ + ":" + std::to_string(at.Line()) + ": "; }

    // Creates one node under `parent` and then its children, depth first. A bad entry is reported
    // and skipped while its siblings are still read, so one load can show many mistakes. The
    // half-built tree this leaves does no harm, as Build drops it on any error.
    void ReadNode(const SceneValue& item, Node& parent) {
        if (!item.IsMap()) {
            Error(item, "expected a node (a map with at least a name)");
            return;
        }
        // The name is fetched ahead of the loop because the node must exist before other keys can
        // be applied, wherever "name" stands in the map. A blank or null name is no scalar and is
        // refused, while a quoted "" is accepted.
        const SceneValue* name = item.Find("name");
        if (name == nullptr || !name->IsScalar()) {
            Error(item, "a node needs a name");
            return;
        }
        NodeRef node = Node::Create(name->Scalar(), parent.Self());
        for (const auto& entry : item.entries) {
            const std::string& key = entry.first.Scalar();
            const SceneValue& value = entry.second;
            if (key == "name") continue;
            if (key == "active") {
                PropertyValue<bool>::Read(
                    value, *this, [&](bool active) { node->SetActive(active); }, [] {});
            } else if (key == "layer") {
                PropertyValue<int>::Read(
                    value, *this, [&](int layer) { node->SetLayer(layer); }, [] {});
            } else if (key == "rect") {
                if (!value.IsMap()) {
                    Error(value, "expected the rectangle's properties as a map");
                    continue;
                }
                Ref<RectTransform> rect = node->GetOrAddRect();
                ReadProperties(*rect, *ComponentRegistry::Find("RectTransform"), value);
            } else if (key == "components") {
                if (!value.IsSequence()) {
                    Error(value, "expected a list of components");
                    continue;
                }
                for (const SceneValue& component : value.items)
                    ReadComponent(component, *node);
            } else if (key == "children") {
                if (!value.IsSequence()) {
                    Error(value, "expected a list of child nodes");
                    continue;
                }
                for (const SceneValue& child : value.items)
                    ReadNode(child, *node);
            } else {
                Error(entry.first, "unknown node key \"" + key +
                                       "\" (known: name, active, layer, rect, components, children)");
            }
        }
    }

    // Takes a map with one entry, type to properties. "- Image: {}" and "- Image:" both add an
    // Image with its defaults, the second because null properties are allowed; a plain "- Image"
    // is text, not a map, and is an error.
    void ReadComponent(const SceneValue& item, Node& node) {
        if (!item.IsMap() || item.size() != 1) {
            Error(item, "expected one component as \"- Type: {properties}\"");
            return;
        }
        const auto& entry = item.entries[0];
        const std::string& typeName = entry.first.Scalar();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (type == nullptr) {
            Error(entry.first, "unknown component \"" + typeName + "\"");
            return;
        }
        const SceneValue& properties = entry.second;
        if (!properties.IsNull() && !properties.IsMap()) {
            Error(properties, "expected the properties of " + typeName + " as a map");
            return;
        }
        Ref<Component> component;
        // A node's rectangle may already have been made by its "rect" key, so the existing one is
        // reused and the properties here are applied on top.
        if (typeName == "RectTransform") {
            component = node.GetOrAddRect();
        } else {
            component = node.AddComponent(ComponentRegistry::Create(typeName));
        }
        if (properties.IsMap()) ReadProperties(*component, *type, properties);
    }

    // Works in two passes. The first goes through the file's keys just to report unknown ones; the
    // second goes through the type's properties, so the order of keys in the file has no effect on
    // the result.
    void ReadProperties(Component& component, const ComponentType& type, const SceneValue& properties) {
        for (const auto& entry : properties.entries) {
            const std::string& key = entry.first.Scalar();
            if (key != "enabled" && type.Find(key) == nullptr) {
                std::string known = "enabled";
                for (const PropertyInfo& info : type.properties)
                    known += ", " + info.name;
                Error(entry.first, type.name + " has no property \"" + key + "\" (known: " + known + ")");
            }
        }
        for (const PropertyInfo& info : type.properties) {
            if (const SceneValue* value = properties.Find(info.name)) info.read(component, *value, *this);
        }
        // Applied after the declared properties, but still before any reference of the component
        // is assigned, as those wait for Resolve.
        if (const SceneValue* enabled = properties.Find("enabled")) {
            PropertyValue<bool>::Read(
                *enabled, *this, [&](bool on) { component.SetEnabled(on); }, [] {});
        }
    }

    // Finds the node at `path`: each step must name exactly one child.
    Node* FindPath(const std::string& path, std::string& error) const {
        const Node* at = holder_;
        std::stringstream steps(path);
        std::string step;
        std::string walked;
        // For "Canvas/BtnBack", the first step looks for Canvas among the holder's children, and
        // the second for BtnBack among Canvas's own children, not deeper. With two such children
        // the error reads: 2 nodes "BtnBack" below "Canvas". All children are compared, without
        // stopping at the first match, to get that count.
        while (std::getline(steps, step, '/')) {
            const Node* found = nullptr;
            int count = 0;
            for (const auto& child : at->ChildList()) {
                if (child->Name() == step) {
                    if (count == 0) found = child.get();
                    ++count;
                }
            }
            std::string where = walked.empty() ? "at the top level" : "below \"" + walked + "\"";
            if (count == 0) {
                error = "dangling reference \"" + path + "\": no node \"" + step + "\" " + where;
                return nullptr;
            }
            if (count > 1) {
                error = "ambiguous reference \"" + path + "\": " + std::to_string(count) + " nodes \"" +
                        step + "\" " + where;
                return nullptr;
            }
            at = found;
            walked += (walked.empty() ? "" : "/") + step;
        }
        // An empty path gives no steps, and without this check the holder itself would be returned
        // as the target.
        if (walked.empty()) {
            error = "empty reference";
            return nullptr;
        }
        // The walk only needs const access, but `holder_` points to a non-const node and `assign`
        // takes one.
        return const_cast<Node*>(at);
    }

    // Runs even when the first pass found errors, so broken references are reported in the same
    // load, after the errors of the first pass.
    void Resolve() {
        for (Pending& pending : pending_) {
            std::string error;
            Node* target = FindPath(pending.path, error);
            if (target == nullptr) {
                errors.push_back(pending.where + error);
                continue;
            }
            // The path was found, but the property may still turn the node down; it then returns
            // the reason, and an empty text means it was accepted.
            std::string problem = pending.assign(target);
            if (!problem.empty())
                errors.push_back(pending.where + "reference \"" + pending.path + "\": " + problem);
        }
    }

    std::string file_;
    std::vector<Pending> pending_;
    Node* holder_ = nullptr;
};

}  // namespace

SceneLoadResult SceneLoader::Parse(const std::string& text, const std::string& file) {
    Loader loader(file);
    return loader.Run(text);
}

SceneLoadResult SceneLoader::Build(const SceneValue& document, const std::string& file) {
    Loader loader(file);
    return loader.Build(document);
}

SceneLoadResult SceneLoader::LoadFile(const std::string& path) {
    // Binary mode hands the bytes over unchanged, leaving line ends and a byte order mark to the
    // parser.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SceneLoadResult result;
        result.errors.push_back(path + ":0: the file cannot be read");
        return result;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Parse(text, path);
}
