/*
 * Drives the engine the way a player would, on a fake clock and fake resources that are installed
 * process-wide while the kit lives. A test loads a scene, finds a node by path, then clicks,
 * hovers or types, and steps time with Frame or RunFor. The pointer actions on a node first go
 * through Aim, which yields a point only if the node could really be hit there, so a hidden or
 * covered node gives a failure with its reason instead of a silent miss.
 */
#include "tests/support/TestKit.h"

#include <sstream>

#include "engine/InputField.h"
#include "engine/Resources.h"
#include "engine/SceneLint.h"
#include "engine/SceneLoader.h"
#include "engine/ScrollView.h"

TestKit::TestKit(bool fallBackToData) : resources(std::make_shared<FakeResources>(fallBackToData)) {
    engine.SetAudioOutput(audio);
    Resources::Install(resources);
    Clock::Install(clock);
}

// Installs null instead of what was there before, so two kits must not overlap: the first one
// destroyed takes the clock and resources from the other.
TestKit::~TestKit() {
    Resources::Install(nullptr);
    Clock::Install(nullptr);
}

void TestKit::Frame(double dt) {
    // The clock moves by whole milliseconds, rounded to nearest, while the engine gets the exact
    // step: a dt of 1/60 moves the clock 17 ms.
    clock->AdvanceMilliseconds(static_cast<int64_t>(dt * 1000 + 0.5));
    engine.Frame(dt);
}

void TestKit::RunFor(double seconds, double dt) {
    double left = seconds;
    // The last step is cut to fit: 0.25 s at a dt of 0.1 runs 0.1, 0.1 and 0.05. The tolerance
    // stops a rounding remainder from adding a frame. dt must be above 0, or the loop never ends.
    while (left > 1e-9) {
        double step = left < dt ? left : dt;
        Frame(step);
        left -= step;
    }
}

void TestKit::Load(std::shared_ptr<const Template> scene, const std::string& name) {
    engine.LoadScene(name, std::move(scene));
    Frame();
}

::testing::AssertionResult TestKit::LoadFile(const std::string& path, const std::string& name) {
    SceneLoadResult result = SceneLoader::LoadFile(std::string(VELMORA_SOURCE_DIR) + "/" + path);
    if (!result.scene) {
        std::ostringstream message;
        message << "the scene " << path << " does not load:";
        for (const std::string& error : result.errors)
            message << "\n  " << error;
        return ::testing::AssertionFailure() << message.str();
    }
    Load(result.scene, name);
    return ::testing::AssertionSuccess();
}

NodeRef TestKit::Find(const std::string& path) const {
    return SceneLint::Resolve(path);
}

Vec2 TestKit::CenterOf(NodeRef node) {
    if (!node) return {};
    return engine.ScreenRect(*node).Center();
}

::testing::AssertionResult TestKit::Aim(NodeRef node, Vec2& point) {
    if (!node) return ::testing::AssertionFailure() << "the node is absent";
    if (!node->ActiveInTree())
        return ::testing::AssertionFailure() << node->Path() << " is not active in the tree";
    // Scroll the nearest scroll view around the node so that the node is in view.
    for (NodeRef up = node->Parent(); up; up = up->Parent()) {
        if (Ref<ScrollView> view = up->Get<ScrollView>()) {
            view->ScrollTo(node);
            break;
        }
    }
    // Scrolling can move the node, so the layout is brought up to date before its rectangle is
    // read.
    engine.UpdateLayout();
    Rect area = engine.ScreenRect(*node);
    if (area.width <= 0 || area.height <= 0) {
        return ::testing::AssertionFailure() << node->Path() << " has no area on the screen";
    }
    point = area.Center();
    NodeRef hit = engine.HitTest(point);
    bool inside = false;
    // A hit on a descendant counts too, such as a label inside a button, so the walk goes up from
    // the hit node.
    for (NodeRef up = hit; up && !inside; up = up->Parent())
        inside = up == node;
    if (!inside) {
        return ::testing::AssertionFailure()
               << node->Path() << " is covered at its centre by "
               << (hit ? hit->Path() : std::string("nothing that catches the pointer"));
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TestKit::Click(NodeRef node) {
    Vec2 point;
    ::testing::AssertionResult aimed = Aim(node, point);
    if (!aimed) return aimed;
    engine.PointerMove(point);
    engine.PointerDown(point);
    engine.PointerUp(point);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TestKit::Hover(NodeRef node) {
    Vec2 point;
    ::testing::AssertionResult aimed = Aim(node, point);
    if (!aimed) return aimed;
    engine.PointerMove(point);
    return ::testing::AssertionSuccess();
}

void TestKit::Unhover() {
    engine.PointerLeave();
}

::testing::AssertionResult TestKit::PointerDown(NodeRef node) {
    Vec2 point;
    ::testing::AssertionResult aimed = Aim(node, point);
    if (!aimed) return aimed;
    engine.PointerMove(point);
    engine.PointerDown(point);
    return ::testing::AssertionSuccess();
}

void TestKit::PointerUp() {
    // Releases wherever the pointer is now, so a move after PointerDown makes a drag.
    engine.PointerUp(engine.PointerPosition());
}

::testing::AssertionResult TestKit::Type(NodeRef node, const std::string& text) {
    if (!node) return ::testing::AssertionFailure() << "the input node is absent";
    Ref<InputField> field = node->Get<InputField>();
    if (!field) return ::testing::AssertionFailure() << node->Path() << " has no InputField";
    if (!field->IsActiveAndEnabled())
        return ::testing::AssertionFailure() << node->Path() << " is not active";
    // TypeText names no field, so focus has to come first.
    field->Focus();
    engine.TypeText(text);
    return ::testing::AssertionSuccess();
}
