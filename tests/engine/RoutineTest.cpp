/*
 * Runs coroutines on a component and checks on which frame they go on. A routine runs inside
 * StartRoutine up to its first wait; after that kit.Frame drives it, and it resumes once its
 * seconds have passed, its request reports IsDone or the routine it awaits has ended. Host's
 * methods write to its log, some with the frame count, and the tests compare that log. Destroying
 * the component, StopRoutine or an exception ends a routine early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestKit.h"

namespace {

// Stands in for a web request: done once `done` is set.
struct FakeRequest {
    bool done = false;
    bool IsDone() const { return done; }
};

class Host : public Component {
public:
    std::vector<std::string> log;

    Routine Wait(double seconds) {
        log.push_back("begin");
        co_await WaitForSeconds{seconds};
        log.push_back("after " + std::to_string(Engine::Get().FrameCount()));
    }

    // The coroutine keeps its own copy of the shared pointer, so the request lives at least as
    // long as the wait.
    Routine Request(std::shared_ptr<FakeRequest> request) {
        co_await request;
        log.push_back("answered " + std::to_string(Engine::Get().FrameCount()));
    }

    // A coroutine stores just the reference, so the caller must keep the request alive until the
    // routine ends.
    Routine RequestByReference(FakeRequest& request) {
        co_await request;
        log.push_back("answered");
    }

    Routine Throws() {
        // Passing one frame first makes the exception arise while the engine runs the routine, not
        // inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }

    Routine Outer() {
        log.push_back("outer");
        co_await Inner();
        log.push_back("outer done");
    }

    Routine Inner() {
        co_await WaitForSeconds{0.1};
        log.push_back("inner done");
    }
};

struct RoutineFixture : ::testing::Test {
    RoutineFixture() {
        kit.engine.SetFixedDeltaTime(1);
        host = Node::Create("Host")->Add<Host>();
        kit.Frame(0.1);  // frame 1
    }
    // Declared before host, so that it is built first and destroyed last.
    TestKit kit;
    Ref<Host> host;
};

}  // namespace

TEST_F(RoutineFixture, RunsAtOnceToItsFirstWaitAndResumesWhenTheSecondsHavePassed) {
    host->StartRoutine(host->Wait(0.25));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    kit.Frame(0.1);  // frame 2: 0.1 s
    kit.Frame(0.1);  // frame 3: 0.2 s
    EXPECT_EQ(host->log.size(), 1u);
    // 0.1 + 0.1 + 0.1 = 0.3 is the first sum to reach 0.25.
    kit.Frame(0.1);  // frame 4: 0.3 s
    EXPECT_EQ(host->log.back(), "after 4");
}

TEST_F(RoutineFixture, AZeroWaitStillWaitsForTheNextRoutinePhase) {
    host->StartRoutine(host->Wait(0));
    EXPECT_EQ(host->log.size(), 1u);
    kit.Frame(0.1);
    EXPECT_EQ(host->log.back(), "after 2");
}

TEST_F(RoutineFixture, AwaitsAnythingWithIsDoneByPointerOrReference) {
    auto request = std::make_shared<FakeRequest>();
    FakeRequest byReference;
    host->StartRoutine(host->Request(request));
    host->StartRoutine(host->RequestByReference(byReference));
    kit.Frame();
    kit.Frame();
    EXPECT_TRUE(host->log.empty());
    request->done = true;
    byReference.done = true;
    kit.Frame();  // frame 4
    EXPECT_EQ(host->log, (std::vector<std::string>{"answered 4", "answered"}));
}

TEST_F(RoutineFixture, EndsWhenItsComponentIsDestroyedButGoesOnWhileDisabled) {
    auto request = std::make_shared<FakeRequest>();
    host->StartRoutine(host->Request(request));
    host->SetEnabled(false);
    host->GetNode()->SetActive(false);
    request->done = true;
    kit.Frame();
    EXPECT_EQ(host->log.size(), 1u);  // a disabled component still gets its answer

    auto second = std::make_shared<FakeRequest>();
    RoutineRef running = host->StartRoutine(host->Request(second));
    EXPECT_TRUE(kit.engine.Routines().IsRunning(running));
    Host* raw = host.Get();
    host->GetNode()->Destroy();
    second->done = true;
    kit.Frame();
    EXPECT_FALSE(kit.engine.Routines().IsRunning(running));
    // The first routine had finished and the second went with its component, so none is left.
    EXPECT_EQ(kit.engine.Routines().Count(), 0u);
    (void)raw;
}

TEST_F(RoutineFixture, StopRoutineEndsOneRoutine) {
    RoutineRef stopped = host->StartRoutine(host->Wait(0.1));
    host->StartRoutine(host->Wait(0.1));
    host->StopRoutine(stopped);
    kit.Frame(0.2);
    // Both routines logged "begin" when they started, so the lines that start with "after" tell
    // how many went on.
    EXPECT_EQ(std::count_if(host->log.begin(), host->log.end(),
                            [](const std::string& line) { return line.rfind("after", 0) == 0; }),
              1);
}

TEST_F(RoutineFixture, AnExceptionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    host->StartRoutine(host->Throws());
    kit.Frame();
    kit.Frame();
    EXPECT_TRUE(log.Contains("routine failed"));
    EXPECT_TRUE(log.Contains("Host"));
    EXPECT_EQ(kit.engine.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, ARoutineCanAwaitAnotherOne) {
    host->StartRoutine(host->Outer());
    // Inner has begun its 0.1 s wait inside StartRoutine; Outer goes on after Inner has ended.
    kit.Frame(0.1);
    kit.Frame(0.1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer", "inner done", "outer done"}));
}
