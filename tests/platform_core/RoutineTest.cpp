/*
 * Pins down when coroutine routines run, in which order, and what ends them. Runner's routines
 * append entries such as "a resumes@2" to a journal, where the number is the frame count at that
 * moment. Each test starts routines, steps the world a fixed number of frames and compares the
 * journal or the handles. A routine's first step runs inside StartRoutine, and later steps run as
 * the world is stepped, or at once when a routine it awaits is stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

/// A component whose routines write what they do, with the frame, to a journal.
class Runner : public Component {
public:
    std::vector<std::string> journal;
    // Handle of the routine that StopsItself or another routine is to stop. The test has to assign
    // it before the step that reads it.
    RoutineHandle self;

    void note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }

    // The name is taken by value because the coroutine outlives the call, and a reference to a
    // temporary string would dangle after the first wait. Started in frame 1 with frames = 2, it
    // resumes in frames 2 and 3 and ends in 3.
    Routine Frames(std::string name, int frames) {
        note(name + " begins");
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
            note(name + " resumes");
        }
        note(name + " ends");
    }

    Routine Wait(std::string name, float seconds) {
        note(name + " waits");
        co_await Seconds{seconds};
        note(name + " done");
    }

    // Starts the inner routine and waits on its handle, so the last note can only be written after
    // the inner one has ended.
    Routine Outer() {
        note("outer begins");
        co_await StartRoutine(Frames("inner", 2));
        note("outer after inner");
    }

    Routine StopsItself() {
        co_await NextFrame{};
        StopRoutine(self);
        note("rest of its step");  // the step runs to its next wait
        co_await NextFrame{};
        note("never");
    }

    Routine Throws() {
        co_await NextFrame{};
        throw MissingReference("the marker is gone");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    TestWorld world;
    // Initialized from world, so it has to be declared after it. The reference dangles once a test
    // destroys the object.
    Runner& runner = world.create("runner").AddComponent<Runner>();
    using Journal = std::vector<std::string>;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameResumesInTheFollowingFrame) {
    world.step();  // frame 1
    runner.StartRoutine(runner.Frames("a", 2));
    EXPECT_EQ(runner.journal, (Journal{"a begins@1"}));
    // Runs frames 2 to 4. The routine is over in frame 3, so the last frame must add nothing.
    world.step(3);
    EXPECT_EQ(runner.journal, (Journal{"a begins@1", "a resumes@2", "a resumes@3", "a ends@3"}));
}

TEST_F(RoutineTest, ARoutineStartedDuringTheRoutineStepWaitsAFullFrame) {
    world.step();
    // The runner is passed as a parameter and not captured: the closure is a temporary that is
    // gone before the routine resumes, while parameters are kept in the coroutine itself.
    runner.StartRoutine([](Runner& r) -> Routine {
        co_await NextFrame{};
        r.note("starter resumes");
        r.StartRoutine(r.Frames("late", 1));
    }(runner));
    world.step(2);
    EXPECT_EQ(runner.journal, (Journal{"starter resumes@2", "late begins@2", "late resumes@3", "late ends@3"}));
}

/// Starts a routine from its Update in the frame given.
class UpdateStarter : public Runner {
public:
    uint64_t startFrame = 2;

protected:
    void Update() override {
        // The first step runs during Update of frame 2. Its wait must not be served later in that
        // same frame.
        if (Time::frameCount() == startFrame) StartRoutine(Frames("from update", 1));
    }
};

TEST_F(RoutineTest, AWaitBegunDuringUpdateResumesInTheFollowingFrame) {
    UpdateStarter& starter = world.create("starter").AddComponent<UpdateStarter>();
    world.step(3);
    EXPECT_EQ(starter.journal, (Journal{"from update begins@2", "from update resumes@3", "from update ends@3"}));
}

TEST_F(RoutineTest, SecondsCountScaledGameTime) {
    world.clock().frameTime = 1.0 / 64;  // binary fractions keep the sums exact
    world.step();
    world.runtime().timeScale = 0.5f;
    runner.StartRoutine(runner.Wait("w", 0.125f));  // 16 frames at half speed
    // At half speed a frame adds 1/128 s, so 15 frames give about 0.117 s, just short of 0.125.
    // The sixteenth completes the wait, and that is frame 17 because one frame ran before the
    // start.
    world.step(15);
    EXPECT_EQ(runner.journal.size(), 1u);
    world.step();
    EXPECT_EQ(runner.journal.back(), "w done@17");
}

TEST_F(RoutineTest, RoundWaitsEndOnTheirFrameDespiteSummedFrameTimes) {
    runner.StartRoutine(runner.Wait("two seconds", 2.0f));  // started before frame 1, at time 0
    // Two seconds in 120 frames means 1/60 s a frame, which binary floating point cannot hold
    // exactly. A plain sum could miss 2.0 by a hair and end the wait one frame late.
    world.step(119);
    EXPECT_EQ(runner.journal.size(), 1u);
    world.step();
    EXPECT_EQ(runner.journal.back(), "two seconds done@120");
}

TEST_F(RoutineTest, ZeroSecondsResumesInTheNextFrameNotTheSameOne) {
    world.step();
    runner.StartRoutine(runner.Wait("w", 0.0f));
    world.step();
    EXPECT_EQ(runner.journal, (Journal{"w waits@1", "w done@2"}));
}

TEST_F(RoutineTest, DueRoutinesResumeInTheOrderTheyBecameDue) {
    world.step();
    runner.StartRoutine(runner.Wait("long", 0.05f));   // due at 0.0667 + 0.05
    runner.StartRoutine(runner.Wait("short", 0.02f));  // due earlier
    world.clock().frameTime = 1.0;                     // one long frame makes both due at once
    world.step();
    // The short wait was started second but became due first, so it resumes first even though both
    // are served in one frame.
    EXPECT_EQ(runner.journal, (Journal{"long waits@1", "short waits@1", "short done@2", "long done@2"}));
}

TEST_F(RoutineTest, FrameAndTimedWaitsDueTogetherResumeInTheOrderTheyBegan) {
    world.step();
    runner.StartRoutine(runner.Wait("zero", 0.0f));
    runner.StartRoutine(runner.Frames("frame", 1));
    runner.StartRoutine(runner.Wait("also zero", 0.0f));
    world.step();
    // With equal due times the starting order decides, across both kinds of wait. Serving all
    // frame waits before the timed ones, or the reverse, would break this sequence.
    EXPECT_EQ(runner.journal, (Journal{"zero waits@1", "frame begins@1", "also zero waits@1", "zero done@2",
                                       "frame resumes@2", "frame ends@2", "also zero done@2"}));
}

TEST_F(RoutineTest, ARoutineStoppedByAnotherInTheSameStepDoesNotResumeNorDoesItsSlotsNextUser) {
    world.step();
    runner.StartRoutine([](Runner& r) -> Routine {
        co_await NextFrame{};
        r.StopRoutine(r.self);  // due later in this same step
        r.StartRoutine(r.Frames("reuser", 1));  // takes the stopped routine's slot
    }(runner));
    // Started after the stopping routine, so in frame 2 the other one resumes first and stops this
    // one before its turn. The handle is stored in time, as it is not read until that frame.
    runner.self = runner.StartRoutine(runner.Frames("victim", 3));
    world.step(2);
    // If the pending resume were tied to the slot alone, the reuser would be resumed in frame 2
    // already, in place of the victim.
    EXPECT_EQ(runner.journal, (Journal{"victim begins@1", "reuser begins@2", "reuser resumes@3", "reuser ends@3"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesInTheSameStepItEnds) {
    world.step();
    runner.StartRoutine(runner.Outer());
    world.step(2);
    EXPECT_EQ(runner.journal, (Journal{"outer begins@1", "inner begins@1", "inner resumes@2", "inner resumes@3",
                                       "inner ends@3", "outer after inner@3"}));
}

TEST_F(RoutineTest, StopFromOutsideAndFromInside) {
    world.step();
    RoutineHandle a = runner.StartRoutine(runner.Frames("a", 5));
    runner.self = runner.StartRoutine(runner.StopsItself());
    runner.StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(runner.self.IsRunning());
    world.step(3);
    EXPECT_FALSE(runner.self.IsRunning());
    // Routine a was stopped before it could resume. The other finishes the step in which it
    // stopped itself and is not resumed from its second wait.
    EXPECT_EQ(runner.journal, (Journal{"a begins@1", "rest of its step@2"}));
    runner.StopRoutine(a);  // stopping an ended routine is harmless
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentAndWithDeactivation) {
    world.step();
    RoutineHandle waiting = runner.StartRoutine(runner.Wait("w", 0.5f));
    runner.sceneObject().SetActive(false);
    EXPECT_FALSE(waiting.IsRunning());

    // Reactivating does not revive the old routine; it is needed here because an inactive object
    // refuses to start new ones.
    runner.sceneObject().SetActive(true);
    RoutineHandle again = runner.StartRoutine(runner.Frames("b", 3));
    // From here on runner refers to a destroyed component, so only the handle and the world may be
    // used.
    Object::DestroyImmediate(&runner.sceneObject());
    EXPECT_FALSE(again.IsRunning());
    world.step(5);  // nothing may resume into freed memory (ASan watches)
    EXPECT_EQ(world.runtime().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines) {
    runner.sceneObject().SetActive(false);
    RoutineHandle handle = runner.StartRoutine(runner.Frames("x", 1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Log::Contains("cannot start while the object is inactive"));
}

TEST_F(RoutineTest, AThrowingStepEndsTheRoutineAndIsLogged) {
    world.step();
    RoutineHandle handle = runner.StartRoutine(runner.Throws());
    world.step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Log::Contains("the marker is gone"));
}

TEST_F(RoutineTest, AnAwaitingRoutineGoesOnWhenTheAwaitedOneIsStopped) {
    world.step();
    RoutineHandle inner = runner.StartRoutine(runner.Frames("inner", 10));
    // The handle is a by-value parameter, so it stays valid for as long as the coroutine does.
    runner.StartRoutine([](Runner& r, RoutineHandle awaited) -> Routine {
        co_await awaited;
        r.note("awaiter goes on");
    }(runner, inner));
    world.step();
    runner.StopRoutine(inner);
    // No frame is stepped after the stop, so the awaiter must have gone on inside StopRoutine,
    // still in frame 2.
    EXPECT_EQ(runner.journal.back(), "awaiter goes on@2");
}

}  // namespace
