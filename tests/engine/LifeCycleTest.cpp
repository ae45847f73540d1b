/*
 * Fixes when and in which order the engine calls the hooks of components. Recorders append each
 * hook to the shared `events`, and the tests compare the joined text, so an extra, missing or
 * misplaced call shows up as a different string. Enable and disable are written at the moment of
 * the change, while starts, steps and gui calls need a kit.Frame. Several tests set the fixed step
 * to 1 second, which keeps fixed steps out of their short frames and out of the expected text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestKit.h"

namespace {

// Outlives the kit of each test, so entries of one test would head the text of the next if SetUp
// did not clear them.
std::vector<std::string> events;

// Writes every hook it gets into `events` as "tag:hook".
class Recorder : public Component {
public:
    // A recorder added to a live node gets its tag here, so that its enable hook already writes
    // it.
    explicit Recorder(std::string tag = "r") : tag(std::move(tag)) {}
    std::string tag;
    // Counts over the recorder's whole life, so the accumulator test can compare totals without
    // reading `events`.
    int fixedSteps = 0;

protected:
    void OnEnable() override { events.push_back(tag + ":enable"); }
    void OnDisable() override { events.push_back(tag + ":disable"); }
    void OnStart() override { events.push_back(tag + ":start"); }
    void OnFixedStep(double) override {
        ++fixedSteps;
        events.push_back(tag + ":fixed");
    }
    void OnFrame(double) override { events.push_back(tag + ":frame"); }
    void OnGui() override { events.push_back(tag + ":gui"); }
    void OnDestroy() override { events.push_back(tag + ":destroy"); }
    void OnPause(bool paused) override { events.push_back(tag + (paused ? ":pause" : ":resume")); }
    void OnFocus(bool focused) override { events.push_back(tag + (focused ? ":focus" : ":blur")); }
    void OnQuit() override { events.push_back(tag + ":quit"); }
};

// Adds a Recorder "late" to a new node when it starts.
class Spawner : public Component {
protected:
    void OnStart() override {
        events.push_back("spawner:start");
        Node::Create("Spawned")->Add<Recorder>("late");
    }
};

class Thrower : public Component {
protected:
    // Throws in each frame, which shows whether the nodes after it and the frames after it still
    // run.
    void OnFrame(double) override { throw std::runtime_error("boom"); }
};

std::string Joined() {
    std::string text;
    for (const std::string& event : events)
        text += (text.empty() ? "" : " ") + event;
    return text;
}

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    TestKit kit;
};

}  // namespace

TEST_F(LifeCycle, OneFrameRunsTheHooksInTheFixedOrder) {
    kit.engine.SetFixedDeltaTime(0.02);
    SceneBuilder scene("Order");
    // A string, not a literal, assigned: GCC 12 warns (-Wrestrict) of an overlap that cannot happen.
    scene.Root("A").With<Recorder>([](Recorder& r) { r.tag = std::string(1, 'a'); });
    scene.Root("B").With<Recorder>([](Recorder& r) { r.tag = std::string(1, 'b'); });
    kit.engine.LoadScene("Order", scene.Build());
    // The frame is as long as the fixed step, so exactly one fixed step falls into it. Both nodes
    // finish a phase before the next phase begins.
    kit.Frame(0.02);
    EXPECT_EQ(Joined(), "a:enable b:enable a:start b:start a:fixed b:fixed a:frame b:frame a:gui b:gui");
}

TEST_F(LifeCycle, PendingStartsRunUntilNoneIsLeftBeforeAnyStep) {
    SceneBuilder scene("Spawn");
    scene.Root("S").With<Spawner>();
    kit.engine.SetFixedDeltaTime(1);  // no fixed step in this frame
    kit.engine.LoadScene("Spawn", scene.Build());
    kit.Frame(0.1);
    // The spawned recorder is enabled inside the spawner's start and joins the starts still to
    // run, so it gets its own start, frame and gui calls within this same frame.
    EXPECT_EQ(Joined(), "spawner:start late:enable late:start late:frame late:gui");
}

TEST_F(LifeCycle, StartWaitsUntilTheComponentIsActiveInTheTree) {
    kit.engine.SetFixedDeltaTime(1);
    NodeRef node = Node::Create("N");
    node->SetActive(false);
    node->Add<Recorder>();
    // Added below an inactive node, the recorder gets neither enable nor start, however many
    // frames pass.
    kit.Frame();
    EXPECT_EQ(Joined(), "");
    node->SetActive(true);
    node->SetActive(false);
    kit.Frame();  // inactive again when starts run: it waits
    node->SetActive(true);
    kit.Frame();
    // The second frame shows that start comes once: only frame and gui are repeated.
    kit.Frame();
    EXPECT_EQ(Joined(), "r:enable r:disable r:enable r:start r:frame r:gui r:frame r:gui");
}

TEST_F(LifeCycle, AComponentAddedDuringAFrameStepsFromTheNextFrame) {
    class Adder : public Component {
    protected:
        void OnFrame(double) override {
            // By the time frame hooks run, this frame's starts are over. The new recorder is
            // enabled at once but has to wait for the next frame to start and step.
            if (!added) Node::Create("New")->Add<Recorder>("new");
            added = true;
        }
        bool added = false;
    };
    Node::Create("Adder")->Add<Adder>();
    kit.engine.SetFixedDeltaTime(1);
    kit.Frame();
    EXPECT_EQ(Joined(), "new:enable");
    kit.Frame();
    EXPECT_EQ(Joined(), "new:enable new:start new:frame new:gui");
}

TEST_F(LifeCycle, DisablingAComponentStopsItsStepsAndEnablingResumesThem) {
    Ref<Recorder> r = Node::Create("N")->Add<Recorder>();
    kit.Frame();
    events.clear();
    r->SetEnabled(false);
    kit.Frame();
    r->SetEnabled(true);
    // The frame run between the two changes leaves no entry: a disabled component gets no fixed,
    // frame or gui call.
    EXPECT_EQ(Joined(), "r:disable r:enable");
}

TEST(LifeCycleSteps, FixedStepsComeFromAnAccumulator) {
    struct Case {
        double fixed;
        std::vector<double> frames;
        // Totals since the first frame, not steps per frame.
        std::vector<int> stepsAfterEachFrame;
    };
    // Time left over after whole steps is kept: 0.05 gives 2 steps and leaves 0.01, then 0.01 +
    // 0.05 gives 3 more, 5 in total. The cap turns 1.0 into about 0.333, which holds 16 steps of
    // 0.02.
    const Case cases[] = {
        {0.02, {0.02, 0.02, 0.02}, {1, 2, 3}},
        {0.02, {0.01, 0.01, 0.01, 0.01}, {0, 1, 1, 2}},  // 0 or 1 steps a frame
        {0.02, {0.05, 0.05}, {2, 5}},                    // the remainder carries over
        {0.02, {1.0}, {16}},                             // a long frame counts as 1/3 s
    };
    for (const Case& c : cases) {
        // A new kit for each case starts with an empty accumulator; a remainder from the case
        // before would shift the counts.
        TestKit local;
        local.engine.SetFixedDeltaTime(c.fixed);
        Ref<Recorder> r = Node::Create("N")->Add<Recorder>();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            local.Frame(c.frames[i]);
            EXPECT_EQ(r->fixedSteps, c.stepsAfterEachFrame[i]) << "fixed " << c.fixed << ", frame " << i;
        }
    }
}

TEST_F(LifeCycle, PauseFocusAndQuitArriveOncePerChange) {
    Node::Create("A")->Add<Recorder>("a");
    Node::Create("B")->Add<Recorder>("b");
    int appPauses = 0;
    int appQuits = 0;
    kit.engine.pauseChanged.AddListener([&](bool) { ++appPauses; });
    kit.engine.quitting.AddListener([&] { ++appQuits; });
    kit.Frame();
    events.clear();
    kit.engine.SetPaused(true);
    kit.engine.SetPaused(true);
    kit.engine.SetPaused(false);
    kit.engine.SetFocused(false);
    kit.engine.SetFocused(false);
    // Asked for outside a frame, the quit reaches the components without another kit.Frame, and
    // the second call adds nothing.
    kit.engine.Quit();
    kit.engine.Quit();
    EXPECT_EQ(Joined(), "a:pause b:pause a:resume b:resume a:blur b:blur a:quit b:quit");
    // One call for the pause and one for the resume; repeating the current state does not notify
    // the listeners.
    EXPECT_EQ(appPauses, 2);
    EXPECT_EQ(appQuits, 1);
    EXPECT_TRUE(kit.engine.QuitRequested());
}

TEST_F(LifeCycle, QuitAskedForDuringAFrameArrivesAtItsEnd) {
    class Quitter : public Component {
    protected:
        void OnFrame(double) override {
            Engine::Get().Quit();
            events.push_back("asked");
        }
    };
    Node::Create("Q")->Add<Quitter>();
    Node::Create("R")->Add<Recorder>();
    kit.engine.SetFixedDeltaTime(1);
    kit.Frame();
    // Q was created first, so "asked" precedes r:frame. The rest of the frame still runs, gui
    // included, before the quit is delivered.
    EXPECT_EQ(Joined(), "r:enable r:start asked r:frame r:gui r:quit");
}

TEST_F(LifeCycle, DestroyDisablesAtOnceAndCallsOnDestroyAtTheEndOfTheFrame) {
    NodeRef node = Node::Create("N");
    node->Add<Recorder>();
    kit.Frame();
    events.clear();
    node->Destroy();
    EXPECT_EQ(Joined(), "r:disable");
    kit.Frame();
    // The destroyed node gets no further frame or gui call in its last frame, only the destroy.
    EXPECT_EQ(Joined(), "r:disable r:destroy");
}

TEST_F(LifeCycle, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    // Must exist before the frames run, or the messages would not be captured.
    LogCapture log;
    Node::Create("Bad")->Add<Thrower>();
    Node::Create("Good")->Add<Recorder>();
    kit.Frame();
    kit.Frame();
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("OnFrame on Bad"));
    // Bad comes before Good, so two entries prove that its exception stopped neither the rest of a
    // frame nor the next one.
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:frame"), 2);
}
