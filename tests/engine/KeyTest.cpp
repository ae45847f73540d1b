#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/TestKit.h"

namespace {

class KeyReader : public Component {
public:
    int frameSeen = 0;
    int fixedSeen = 0;

protected:
    void OnFrame(double) override { frameSeen += Engine::Get().KeyWentDown(Key::Escape); }
    void OnFixedStep(double) override { fixedSeen += Engine::Get().KeyWentDown(Key::Escape); }
};

}  // namespace

TEST(Keys, AKeyDownIsSeenInOneFrameAndByOneFixedStep) {
    struct Case {
        double frame;
        int expectedFixed;
        const char* why;
    };
    const Case cases[] = {
        {0.1, 1, "five fixed steps in the frame: only the first sees it"},
        {0.01, 1, "no fixed step in the first frame: the next frame's step sees it"},
    };
    for (const Case& c : cases) {
        TestKit kit;
        kit.engine.SetFixedDeltaTime(0.02);
        Ref<KeyReader> reader = Node::Create("R")->Add<KeyReader>();
        kit.Frame(0.001);
        kit.PressKey(Key::Escape);
        kit.Frame(c.frame);
        kit.Frame(c.frame);
        kit.Frame(c.frame);
        EXPECT_EQ(reader->frameSeen, 1) << c.why;
        EXPECT_EQ(reader->fixedSeen, c.expectedFixed) << c.why;
    }
}

TEST(Keys, OtherKeysAreLatchedApart) {
    TestKit kit;
    kit.PressKey(Key::Left);
    kit.Frame();
    struct Probe : Component {
        bool left = false;
        bool right = false;
        void OnFrame(double) override {
            left = Engine::Get().KeyWentDown(Key::Left);
            right = Engine::Get().KeyWentDown(Key::Right);
        }
    };
    Ref<Probe> probe = Node::Create("P")->Add<Probe>();
    kit.Frame();  // the probe's first frame: starts, then steps; Left went down before the last frame
    EXPECT_FALSE(probe->left);
    kit.PressKey(Key::Left);
    kit.Frame();
    EXPECT_TRUE(probe->left);
    EXPECT_FALSE(probe->right);
}
