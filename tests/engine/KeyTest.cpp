/*
 * Checks who gets to see a key press: frame steps, fixed steps, and the input field being edited.
 * The first tests press a key between frames and let small components record what KeyWentDown
 * tells them. The last one types into a field, opens something over it and types on, then compares
 * the field's text, its focus and the edits it has ended. A frame is run after a component is
 * added, so that it has started before the press that counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SceneBuilder.h"
#include "tests/support/TestKit.h"

namespace {

class KeyReader : public Component {
public:
    int frameSeen = 0;
    int fixedSeen = 0;

protected:
    // The bool adds 0 or 1, so the counters also reveal a press that is seen twice.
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
    // The opening frame of 0.001 s counts too. With a step of 0.02 s, 0.101 s holds five steps; in
    // the second case 0.011 s holds none and 0.021 s holds one.
    const Case cases[] = {
        {0.1, 1, "five fixed steps in the frame: only the first sees it"},
        {0.01, 1, "no fixed step in the first frame: the next frame's step sees it"},
    };
    for (const Case& c : cases) {
        TestKit kit;
        kit.engine.SetFixedDeltaTime(0.02);
        Ref<KeyReader> reader = Node::Create("R")->Add<KeyReader>();
        // Starts the reader before the key goes down, and is too short to hold a fixed step.
        kit.Frame(0.001);
        kit.PressKey(Key::Escape);
        kit.Frame(c.frame);
        kit.Frame(c.frame);
        // The further frames would raise the counts if the press lingered.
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
    // A single latch shared by all keys would have set this one as well.
    EXPECT_FALSE(probe->right);
}

namespace {

// Opens what it is given when Escape went down, in its frame step, as the main screen opens the quit
// question.
class EscapeOpens : public Component {
public:
    NodeRef opens;

protected:
    void OnFrame(double) override {
        // Until a test sets opens, Escape does nothing here, so the other cases are not disturbed
        // by this component.
        if (Engine::Get().KeyWentDown(Key::Escape) && opens) opens->SetActive(true);
    }
};

// Canvas { Count (a field), Dialog (a full-screen blocker) { Panel { Width (a field) } }, Tip (a
// full-screen panel that catches no pointer), Strip (a panel that catches it over half the count) }; all
// but the count closed. The count ends its edits into `ended`.
struct FieldUnder {
    FieldUnder() {
        SceneBuilder scene("FieldUnder");
        auto canvas = scene.Canvas();
        canvas.Child("Count", {100, 100, 200, 40}).With<Image>().With<InputField>();
        canvas.Child("Dialog")
            .With<Image>()
            .Active(false)
            .Child("Panel", {300, 200, 600, 300})
            .With<Image>()
            .Child("Width", {20, 20, 200, 40})
            .With<Image>()
            .With<InputField>();
        canvas.Child("Tip").With<Image>([](Image& tip) { tip.SetRaycastTarget(false); }).Active(false);
        // Count spans x from 100 to 300 and Strip begins at 200, so the left half of the field
        // stays uncovered.
        canvas.Child("Strip", {200, 90, 400, 60}).With<Image>().Active(false);
        canvas.Group("Keys").With<EscapeOpens>();
        kit.Load(scene.Build());
        count = kit.Get<InputField>("Count");
        // Edits are appended in brackets, so an edit that ended twice would read "[12][12]". The
        // listener holds this, so the object has to stay where it was built.
        count->onEndEdit.AddListener([this](const std::string& text) { ended += "[" + text + "]"; });
    }

    TestKit kit;
    Ref<InputField> count;
    std::string ended;
};

}  // namespace

TEST(Keys, ADialogThatOpensOverAFieldBeingEditedEndsTheEditAndTakesNoKeys) {
    struct Case {
        const char* what;
        // Opens something over the field while "12" is typed in it.
        std::function<void(FieldUnder&)> open;
        bool covered;
    };
    const Case cases[] = {
        {"Escape opens a dialog in the frame",
         [](FieldUnder& s) {
             s.kit.Find("Keys")->Get<EscapeOpens>()->opens = s.kit.Find("Dialog");
             s.kit.PressKey(Key::Escape);
             s.kit.Frame();
         },
         true},
        {"a dialog opens between two frames", [](FieldUnder& s) { s.kit.Find("Dialog")->SetActive(true); },
         true},
        {"a tooltip that catches no pointer opens",
         [](FieldUnder& s) {
             s.kit.Find("Tip")->SetActive(true);
             s.kit.Frame();
         },
         false},
        {"a panel opens over half the field",
         [](FieldUnder& s) {
             s.kit.Find("Strip")->SetActive(true);
             s.kit.Frame();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh scene, because the one before leaves its dialog or panel open and
        // text in the field.
        FieldUnder s;
        ASSERT_TRUE(s.kit.Type("Count", "12"));
        s.kit.Frame();
        ASSERT_TRUE(s.count->IsFocused());

        c.open(s);
        // In the second case no frame runs between the dialog opening and this text, so the edit
        // has to end without waiting for one.
        s.kit.engine.TypeText("34");
        s.kit.PressKey(Key::Backspace);

        if (c.covered) {
            EXPECT_EQ(s.ended, "[12]") << "the value is taken as by Enter";
            EXPECT_EQ(s.count->GetText(), "12") << "no key reaches the field under the dialog";
            EXPECT_FALSE(s.count->IsFocused());
        } else {
            EXPECT_EQ(s.ended, "");
            // "12" and "34" make "1234", and Backspace takes the 4: both the text and the key
            // reached the field.
            EXPECT_EQ(s.count->GetText(), "123");
            EXPECT_TRUE(s.count->IsFocused());
        }
    }

    // The dialog's own field takes keys as any field does.
    FieldUnder s;
    // Here the dialog is open before any edit begins. The typing must work, which shows that a
    // field is cut off by what lies over it and not by a dialog being open.
    s.kit.Find("Dialog")->SetActive(true);
    s.kit.Frame();
    ASSERT_TRUE(s.kit.Type("Dialog/Panel/Width", "800"));
    s.kit.Frame();
    EXPECT_EQ(s.kit.Get<InputField>("Dialog/Panel/Width")->GetText(), "800");
    EXPECT_TRUE(s.kit.Get<InputField>("Dialog/Panel/Width")->IsFocused());
}
