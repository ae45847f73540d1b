#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Key.h"
#include "engine/Template.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/FakeResources.h"

// Drives the engine headless the way a player would: one fresh engine per kit (a 1200 x 750 screen,
// silent recorded audio, a manual clock that frames move forward, in-memory resources that fall back to
// data/), frames of a fixed length, and pointer, key and text input aimed at nodes.
class TestKit {
public:
    // `fallBackToData`: resources not added to `resources` are read from data/.
    explicit TestKit(bool fallBackToData = true);
    ~TestKit();
    TestKit(const TestKit&) = delete;
    TestKit& operator=(const TestKit&) = delete;

    Engine engine;
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    std::shared_ptr<FakeResources> resources;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1700000000000);

    // --- frames ---
    // One frame of `dt` seconds; the clock moves by the same time.
    void Frame(double dt = 1.0 / 30);
    // Frames of `dt` until `seconds` have passed (the last one shorter when needed).
    void RunFor(double seconds, double dt = 1.0 / 30);

    // --- scenes ---
    // Runs `scene` as the scene `name` (applied by one frame).
    void Load(std::shared_ptr<const Template> scene, const std::string& name = "Test");
    // Loads the scene file at `path` (relative to the source tree) and runs one frame; fails the test
    // with the loader's errors when it does not load.
    ::testing::AssertionResult LoadFile(const std::string& path, const std::string& name = "Test");

    // --- lookup ---
    // The node at "A/B/C": the first "A" in the scene (active ones first), then the first "B" below it, ...
    NodeRef Find(const std::string& path) const;
    // The component T on the node at `path`; fails the test when either is missing.
    template <class T>
    Ref<T> Get(const std::string& path) const {
        NodeRef node = Find(path);
        if (!node) {
            ADD_FAILURE() << "no node at \"" << path << "\"";
            return {};
        }
        Ref<T> found = node->Get<T>();
        if (!found) ADD_FAILURE() << "the node \"" << path << "\" lacks the component asked for";
        return found;
    }

    // --- pointer (aimed at the centre of a node's laid-out rectangle) ---
    // Moves, presses and releases over `node`; fails when something else is on top there (a click
    // blocker) or the node is not shown. A node inside a scroll view is scrolled into view first.
    ::testing::AssertionResult Click(NodeRef node);
    ::testing::AssertionResult Click(const std::string& path) { return Click(Find(path)); }
    // Moves the pointer onto `node` (enter events bubble to its ancestors).
    ::testing::AssertionResult Hover(NodeRef node);
    ::testing::AssertionResult Hover(const std::string& path) { return Hover(Find(path)); }
    // Moves the pointer off every node (exit events).
    void Unhover();
    // Presses over `node` without releasing.
    ::testing::AssertionResult PointerDown(NodeRef node);
    // Releases the pointer where it is.
    void PointerUp();
    // The screen point a click on `node` aims at.
    Vec2 CenterOf(NodeRef node);

    // --- keys and text ---
    void PressKey(Key key) { engine.KeyDown(key); }
    // Focuses the input field at `node` and types `text` one character (one edit) at a time.
    ::testing::AssertionResult Type(NodeRef node, const std::string& text);
    ::testing::AssertionResult Type(const std::string& path, const std::string& text) {
        return Type(Find(path), text);
    }

private:
    ::testing::AssertionResult Aim(NodeRef node, Vec2& point);
};
