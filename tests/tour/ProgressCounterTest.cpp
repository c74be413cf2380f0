/*
 * Steps whole cabins frame by frame and checks what the completion counter shows, logs and
 * reports. A test stores a record, builds the TestWorld and the Cabin, sets allCount, attaches the
 * listener and then steps. That order matters because a record that is already full completes in
 * the very first step. The tally belongs to the fixture, so it runs on across several cabins
 * within one test.
 */
#include "TourWorld.h"

namespace {

using Scene = PlayerReadPoint::Scene;

class ProgressCounterTest : public TourTest {
public:
    /// Completions reported by the counter's OnFinished.
    int finishes = 0;
    void watch(Cabin& cabin) { cabin.counter->OnFinished.AddListener([this] { ++finishes; }); }

    static std::vector<std::string> completionLines() {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        for (const std::string& line : Log::Texts(Log::Level::Info))
            if (line.rfind("allcount: ", 0) == 0) lines.push_back(line);
        return lines;
    }
};

TEST_F(ProgressCounterTest, ShowsSeenOverTotalOnBothTextsAndCompletesOnceWhenTheTotalIsReached) {
    // Bed, Tray and Light make three seen keys; the values 3 and 5 are visit counts and do not add
    // to the total.
    store(R"({"BusinessPoint": {"Up": {"Bed": 1}, "Down": {"Tray": 3}}, "BothPoint": {"Light": 5}})");
    TestWorld world;
    Cabin cabin(world, Scene::Business, {"Seat", "Window"}, {"Video"});
    cabin.counter->allCount = 5;
    watch(cabin);
    world.step();
    EXPECT_EQ(cabin.counter->alreadyCount, 3);
    EXPECT_EQ(cabin.counter->ProgressText->text, "3 / 5");
    EXPECT_EQ(cabin.counter->ProgressTextVR->text, "3 / 5");

    Cabin::spot(*cabin.up, "Seat").Saw();
    Cabin::spot(*cabin.up, "Window").Saw();  // shared: counted once however often
    Cabin::spot(*cabin.up, "Window").Saw();
    EXPECT_EQ(finishes, 0) << "the counter reads the record in its own frame step";
    world.step();
    EXPECT_EQ(cabin.counter->ProgressText->text, "5 / 5");
    EXPECT_TRUE(cabin.counter->done);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(completionLines(), std::vector<std::string>{"allcount: 5  alreadyCount: 5"});

    // A sixth key takes the display past the total, to "6 / 5", without a second completion.
    Cabin::spot(*cabin.down, "Video").Saw();
    world.step(30);
    EXPECT_EQ(cabin.counter->ProgressTextVR->text, "6 / 5");
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(completionLines().size(), 1u);
}

TEST_F(ProgressCounterTest, ACompleteRecordCompletesInTheFirstFrameOfEveryLoadAndATotalOfZeroNever) {
    store(R"({"EconomyPoint": {"Up": {"Bar": 1}}, "BothPoint": {"Light": 1}})");
    // The store outlives both worlds, so the second load finds the same two keys, Bar and Light,
    // and completes again.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        TestWorld world;
        Cabin cabin(world, Scene::Economy);
        cabin.counter->allCount = 2;
        watch(cabin);
        world.step();
        EXPECT_EQ(finishes, load);
    }
    EXPECT_EQ(completionLines(), std::vector<std::string>{"allcount: 2  alreadyCount: 2"}) << "since the last load";

    TestWorld world;
    Cabin cabin(world, Scene::Economy);
    // Two seen keys already exceed a total of zero, yet this must not count as complete; finishes
    // stays at the 2 left by the loop.
    cabin.counter->allCount = 0;
    watch(cabin);
    world.step(3);
    EXPECT_EQ(cabin.counter->ProgressText->text, "2 / 0");
    EXPECT_FALSE(cabin.counter->done);
    EXPECT_EQ(finishes, 2);
}

TEST_F(ProgressCounterTest, AMissingTextIsSkippedAndWithoutARecordHolderTheCounterDoesNothing) {
    store(R"({"BothPoint": {"Light": 1}})");
    TestWorld world;
    Cabin cabin(world, Scene::Business);
    cabin.counter->allCount = 1;
    cabin.counter->ProgressText = nullptr;
    watch(cabin);
    PointCountManager& alone = world.create("Alone").AddComponent<PointCountManager>();
    alone.allCount = 1;
    alone.ProgressText = &cabin.text("Alone Text");
    alone.ProgressText->text = "untouched";
    // Adding 100 keeps a wrong call from this counter apart from the cabin's own: 101 instead of
    // 1.
    alone.OnFinished.AddListener([this] { finishes += 100; });
    world.step();
    EXPECT_EQ(cabin.counter->ProgressTextVR->text, "1 / 1");
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(alone.ProgressText->text, "untouched");
    EXPECT_FALSE(alone.done);
}

}  // namespace
