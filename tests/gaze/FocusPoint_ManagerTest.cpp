/*
 * Switches a group of points off through a manager and back on again, comparing their Activate
 * flags and the manager's records with the expected lists. Switching off first records the flag of
 * each point on an active object, then clears it; reverting copies the recorded flags back. The
 * order of the calls therefore matters, since a later switch-off replaces what an earlier one
 * recorded.
 */
#include "GazeWorld.h"
#include "gaze/FocusPoint_Manager.h"
#include "gaze/FocusPoint_Trigger.h"
#include "gaze/InputTrigger.h"

namespace {

using Flags = std::vector<bool>;

/// Five points of three kinds, in creation order: "Door" on, "Tray" off, "Twin" on,
/// "Twin" off (two objects of one name) and "Lamp" on; and "Stowed", on but on an inactive
/// object.
class FocusPointManagerTest : public GazeTest {
public:
    FocusPointManagerTest() {
        // Creation order is the order of the records, so the expected flags and names in the tests
        // follow this list.
        points = {&point("Door", {5, 0, 0}), &point<FocusPoint_Trigger>("Tray", {-5, 0, 0}),
                  &point("Twin", {0, 5, 0}), &point("Twin", {0, -5, 0}), &point<InputTrigger>("Lamp", {5, 5, 0})};
        points[1]->Activate = false;
        points[3]->Activate = false;
        stowed = &point("Stowed", {-5, 5, 0});
        stowed->sceneObject().SetActive(false);
        manager = &world.create("Manager").AddComponent<FocusPoint_Manager>();
        world.step();
    }

    // Flags come out in the order of points, ready to compare with kOwn and kAllOff.
    Flags activate() const {
        Flags flags;
        for (const FocusPoint* p : points) flags.push_back(p->Activate);
        return flags;
    }
    std::vector<std::pair<std::string, bool>> records() const {
        std::vector<std::pair<std::string, bool>> out;
        for (const FocusPointData& r : manager->initial_trigger_activate) out.emplace_back(r.fp_name, r.fb_isactivate);
        return out;
    }

    std::vector<FocusPoint*> points;
    FocusPoint* stowed = nullptr;
    FocusPoint_Manager* manager = nullptr;
};

const Flags kOwn{true, false, true, false, true};
// Parentheses ask for five copies of false; braces would be read as a list of two values.
const Flags kAllOff(5, false);

TEST_F(FocusPointManagerTest, SwitchingOffRecordsEachPointAndRevertingRestoresItsOwnActivateByPosition) {
    manager->Disable_All_Object();
    EXPECT_EQ(activate(), kAllOff);
    EXPECT_EQ(records(), (std::vector<std::pair<std::string, bool>>{
                             {"Door", true}, {"Tray", false}, {"Twin", true}, {"Twin", false}, {"Lamp", true}}));
    EXPECT_TRUE(stowed->Activate) << "a point on an inactive object is left alone";
    world.step();
    EXPECT_TRUE(journal.take().empty()) << "switched off directly: no point reports a finish";

    // The second round shows that a revert does not use up the records: repeating it gives the
    // same flags.
    for (int round = 0; round < 2; ++round) {
        manager->Revert_All_Object();
        EXPECT_EQ(activate(), kOwn) << "round " << round;
    }
    EXPECT_EQ(records().size(), 5u) << "reverting keeps the records";
}

// The second call finds the points already off and overwrites the true flags of Door, Twin and
// Lamp, so their own state is lost.
TEST_F(FocusPointManagerTest, ASecondSwitchOffRecordsEveryPointAsOffSoTheRevertLeavesThemOff) {
    manager->Disable_All_Object();
    manager->Disable_All_Object();
    for (const auto& [name, on] : records()) EXPECT_FALSE(on) << name;
    manager->Revert_All_Object();
    EXPECT_EQ(activate(), kAllOff);
}

TEST_F(FocusPointManagerTest, ARevertChangesOnlyThePointsItCanMatchWithARecord) {
    manager->Revert_All_Object();
    EXPECT_EQ(activate(), kOwn) << "before any switch-off nothing changes";

    // The records are public and may be replaced by a shorter list.
    manager->Disable_All_Object();
    // Only the records of Door (true) and Tray (false) remain; the last three points have none and
    // stay off.
    manager->initial_trigger_activate.resize(2);
    manager->Revert_All_Object();
    EXPECT_EQ(activate(), (Flags{true, false, false, false, false}));

    // A recorded point destroyed since the switch-off is skipped.
    for (FocusPoint* p : points) p->Activate = true;
    manager->Disable_All_Object();
    Object::DestroyImmediate(&points[0]->sceneObject());
    // The destroyed point's pointer must leave the list before activate() reads through it.
    points.erase(points.begin());
    manager->Revert_All_Object();
    EXPECT_EQ(activate(), (Flags{true, true, true, true}));
}

}  // namespace
