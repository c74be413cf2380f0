/*
 * Drives narrators through a small animator controller and checks what the StatePlayVoice
 * behaviour does to their audio sources. A test writes a controller with narration(), attaches it
 * with animate(), sets a trigger with enter() or leave(), and steps the world so that the
 * transition and the routines run. The routines live on one shared host,
 * StateMachineManager::routineHost, and not on the narrator, so several tests destroy the host,
 * the scene or the behaviour and watch what becomes of the sound. Results are read from the
 * AudioSource itself and from the playback records, and most expectations depend on exact frame
 * counts.
 */
#include <cmath>
#include <string>
#include <vector>

#include "NarrationFixture.h"
#include "narration/StatePlayVoice.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

namespace {

/// Volume after `frames` fade steps of a tenth of the remaining way.
float FadedUp(int frames) { return 1.0f - std::pow(0.9f, static_cast<float>(frames)); }
// Both curves cross their one-percent mark at the same count. FadedDown(43) is about 0.0108 and
// FadedDown(44) about 0.0097, so 44 is the first step count below 0.01; likewise FadedUp(43) is
// about 0.989 and FadedUp(44) about 0.990, the first above 0.99. The fade test relies on both
// limits.
float FadedDown(int frames) { return std::pow(0.9f, static_cast<float>(frames)); }

// Fixture that turns short voice descriptions into controller files. The list given to narration()
// is spliced into the JSON as it stands, so it must be a complete array, brackets included;
// voice() makes the entries to put in it.
class StatePlayVoiceTest : public NarrationTest {
protected:
    /// A narrator controller: "Idle", then "Speak" on the trigger "Go" (playing the given
    /// voice list), back to "Idle" on the trigger "Leave".
    AnimatorController& narration(const std::string& name, const std::string& voiceInfoList) {
        // The controller is stored under this name, and controllerPath() with the same name lets a
        // scene file refer to it. A test that loads such a scene therefore calls narration()
        // first.
        return controllerFile(name, R"({
          "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Leave", "type": "Trigger"}],
          "layers": [{"states": [
              {"name": "Idle"},
              {"name": "Speak", "behaviours": [{"type": "StatePlayVoice", "voiceInfoList": )" +
                                        voiceInfoList + R"(}]}],
            "transitions": [
              {"from": "Idle", "to": "Speak", "conditions": [{"parameter": "Go", "mode": "If"}]},
              {"from": "Speak", "to": "Idle", "conditions": [{"parameter": "Leave", "mode": "If"}]}]}]
        })");
    }
    /// One voice entry for the clip file `clipName` of `seconds`, with extra members.
    std::string voice(const std::string& clipName, double seconds, const std::string& extra = "") {
        // The extra text is pasted after the clip member without checks, so it must be valid JSON
        // members with no leading comma. For example, voice("hum", 5, R"("loop": true)") gives
        // {"clip": "<path>", "loop": true}.
        return R"({"clip": ")" + wav(clipName, seconds) + "\"" + (extra.empty() ? "" : ", " + extra) + "}";
    }

    // Only sets the trigger. The state changes during the next world step, so a test must step
    // before it looks at a source.
    static void enter(Animator& animator) { animator.SetTrigger("Go"); }
    static void leave(Animator& animator) { animator.SetTrigger("Leave"); }

    // Looks at this one object and not at its children, which lets a test tell a source added to
    // the narrator from one that sits on a child.
    static std::vector<AudioSource*> sourcesOn(SceneObject& object) { return object.GetComponents<AudioSource>(); }
};

TEST_F(StatePlayVoiceTest, TheHostIsMadeWhenAToolBehaviourIsEnabledAndAgainAfterItsSceneWent) {
    AnimatorController& controller = narration("speech", "[" + voice("speech", 1) + "]");
    // Starting without a host means that the one found after the load must come from loading the
    // scene.
    StateMachineManager::routineHost.reset();

    Scene& first = world.load(R"({"name": "First", "objects": [{"name": "Narrator", "components": [
      {"type": "Animator", "runtimeAnimatorController": ")" +
                              controllerPath("speech") + R"("}]}]})");
    StateMachineManager::RoutineHost* host = StateMachineManager::routineHost.get();
    ASSERT_NE(host, nullptr);  // no state entered yet: enabling the behaviour made it
    EXPECT_EQ(host->sceneObject().name(), StateMachineManager::kHostObjectName);
    EXPECT_EQ(host->sceneObject().scene(), &first);
    EXPECT_EQ(host->sceneObject().ParentObject(), nullptr);

    animate(world.create("Second narrator"), controller);
    EXPECT_EQ(StateMachineManager::routineHost.get(), host);  // one host for all

    // The host belongs to the first scene and dies with it, so the shared reference reads as empty
    // until a behaviour in the next scene is enabled and makes another.
    world.runtime().UnloadScene(first);
    EXPECT_FALSE(StateMachineManager::routineHost);
    Scene& next = world.load(R"({"name": "Next", "objects": [{"name": "Narrator", "components": [
      {"type": "Animator", "runtimeAnimatorController": ")" +
                             controllerPath("speech") + R"("}]}]})");
    ASSERT_TRUE(StateMachineManager::routineHost);
    EXPECT_EQ(StateMachineManager::routineHost->sceneObject().scene(), &next);
}

TEST_F(StatePlayVoiceTest, RoutinesRunOnTheHostAndAnEntryWithoutOneMakesANewHost) {
    Animator& narrator = animate(world.create("Narrator"),
                                 narration("hum", "[" + voice("hum", 5, R"("loop": true, "fadeIn": true)") + "]"));
    enter(narrator);
    // The first of these frames enters the state and starts the clip at volume 0; the other ten
    // are fade steps, which gives 1 - 0.9^10, about 0.65.
    world.step(11);
    AudioSource* source = narrator.sceneObject().GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    const float reached = source->volume();
    EXPECT_NEAR(reached, FadedUp(10), 1e-4);

    // The fade lives on the host, not on the narrator: it ends with the host.
    Object::DestroyImmediate(&StateMachineManager::routineHost->sceneObject());
    world.step(5);
    EXPECT_FLOAT_EQ(source->volume(), reached);
    EXPECT_TRUE(source->isPlaying());

    leave(narrator);
    world.step();
    // Leaving cannot stop the loop here, because the routine that would do so went with the host.
    // Stopping the source by hand makes it free again, so the re-entry picks this same source
    // instead of adding a second one.
    source->Stop();
    enter(narrator);
    world.step();
    ASSERT_TRUE(StateMachineManager::routineHost);
    // One frame entered the state at volume 0 and these three are fade steps, so about 0.27 shows
    // a fade that began again on the new host, not one resumed from the earlier 0.65.
    world.step(3);
    EXPECT_NEAR(source->volume(), FadedUp(3), 1e-4);
}

TEST_F(StatePlayVoiceTest, TheFirstFreeSourceAmongTheActiveDescendantsIsChosenAndMadePositional) {
    SceneObject& narratorObject = world.create("Narrator");
    AudioSource& own = narratorObject.AddComponent<AudioSource>();
    SceneObject& hidden = childOf(narratorObject, "Hidden");
    AudioSource& hiddenSource = hidden.AddComponent<AudioSource>();
    hidden.SetActive(false);
    AudioSource& firstFree = childOf(narratorObject, "First").AddComponent<AudioSource>();
    AudioSource& secondFree = childOf(narratorObject, "Second").AddComponent<AudioSource>();
    // With the narrator's own source playing and the hidden child inactive, "First" is the
    // earliest candidate left. "Second" is free too and shows that the search stops at the first
    // match.
    keepBusy(own, clip("earlier", 30));
    Animator& narrator = animate(narratorObject, narration("speech", "[" + voice("speech", 3) + "]"));

    enter(narrator);
    world.step();
    EXPECT_TRUE(firstFree.isPlaying());
    EXPECT_EQ(firstFree.clip()->name(), "speech");
    EXPECT_FLOAT_EQ(firstFree.spatialBlend(), 1.0f);
    ASSERT_EQ(heard().RecordsOf("First").size(), 1u);
    EXPECT_FLOAT_EQ(heard().RecordsOf("First")[0]->spatialBlend, 1.0f);
    EXPECT_FALSE(secondFree.isPlaying());
    EXPECT_FALSE(hiddenSource.clip());
    EXPECT_EQ(own.clip()->name(), "earlier");
    EXPECT_TRUE(own.isPlaying());
    EXPECT_EQ(sourcesOn(narratorObject).size(), 1u);
}

TEST_F(StatePlayVoiceTest, WhenEverySourceIsBusyANewOneIsAddedAndTheEarlierNarrationGoesOn) {
    SceneObject& narratorObject = world.create("Narrator");
    AudioSource& own = narratorObject.AddComponent<AudioSource>();
    own.SetVolume(0.4f);
    own.SetMute(true);
    keepBusy(own, clip("earlier", 30));
    SceneObject& bare = world.create("Bare narrator");
    // The bare narrator has no source on its own object, only a busy one on a child. The new
    // source must still be added to the narrator itself, so its count goes from 0 to 1 while the
    // other narrator's goes from 1 to 2.
    keepBusy(childOf(bare, "Busy child").AddComponent<AudioSource>(), clip("child earlier", 30));
    AnimatorController& controller = narration("speech", "[" + voice("speech", 3) + "]");
    Animator& narrator = animate(narratorObject, controller);
    Animator& bareNarrator = animate(bare, controller);

    enter(narrator);
    enter(bareNarrator);
    world.step();
    for (SceneObject* object : {&narratorObject, &bare}) {
        SCOPED_TRACE(object->name());
        AudioSource* added = sourcesOn(*object).back();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->clip()->name(), "speech");
        EXPECT_TRUE(added->isPlaying());
        // The source keeps its settings behind properties: the copy takes none of them.
        EXPECT_FLOAT_EQ(added->volume(), 1.0f);
        EXPECT_FALSE(added->mute());
        EXPECT_FLOAT_EQ(added->spatialBlend(), 1.0f);
    }
    EXPECT_EQ(sourcesOn(narratorObject).size(), 2u);
    EXPECT_EQ(sourcesOn(bare).size(), 1u);
    EXPECT_TRUE(own.isPlaying());
    EXPECT_EQ(recordsOfClip("earlier").at(0)->outcome, PlaybackRecord::Outcome::Playing);
    EXPECT_EQ(recordsOfClip("child earlier").at(0)->outcome, PlaybackRecord::Outcome::Playing);
}

/// A component with public data fields on itself and its base, a private field and a property.
class CopyBase : public Component {
public:
    int baseCount = 0;
    static void Reflect(TypeBuilder<CopyBase>& type) { type.field("baseCount", &CopyBase::baseCount); }
};
class CopyProbe : public CopyBase {
public:
    std::string label;
    std::vector<int> steps;
    inline static int shared = 0;
    int secret() const { return secret_; }
    void SetSecret(int value) { secret_ = value; }
    float level() const { return level_; }
    void SetLevel(float value) { level_ = value; }

    // Registers members in each way that matters for copying. Those given through field(), the
    // base's baseCount included, are expected in the copy; the private field and the property must
    // keep their defaults in it, even though reflection knows them.
    static void Reflect(TypeBuilder<CopyProbe>& type) {
        type.field("label", &CopyProbe::label)
            .field("steps", &CopyProbe::steps)
            .staticField("shared", &CopyProbe::shared)
            .privateField("secret", &CopyProbe::secret_)
            .property("level", &CopyProbe::level, &CopyProbe::SetLevel);
    }

private:
    int secret_ = 0;
    float level_ = 0;
};

TEST_F(StatePlayVoiceTest, CopyComponentCopiesThePublicDataFieldsOfTheOriginalsType) {
    TypeRegistry::Global().Add<CopyBase, Component>("NarrationTest::CopyBase");
    TypeRegistry::Global().Add<CopyProbe, CopyBase>("NarrationTest::CopyProbe");
    SceneObject& object = world.create("probe");
    CopyProbe& original = object.AddComponent<CopyProbe>();
    original.baseCount = 3;
    original.label = "cabin";
    original.steps = {1, 2};
    original.SetSecret(9);
    original.SetLevel(0.5f);
    CopyProbe& copy = object.AddComponent<CopyProbe>();

    EXPECT_EQ(StatePlayVoice::CopyComponent(&original, &copy), &copy);
    EXPECT_EQ(copy.baseCount, 3);
    EXPECT_EQ(copy.label, "cabin");
    EXPECT_EQ(copy.steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.secret(), 0);
    EXPECT_FLOAT_EQ(copy.level(), 0.0f);

    // Into a destination of the base type only the base's fields go.
    CopyBase& base = world.create("base").AddComponent<CopyBase>();
    // The two pointers have different types, so the template argument is spelled out as their
    // common base Component. The fields to copy must then follow from the objects' real types,
    // since Component itself does not declare baseCount.
    EXPECT_EQ(StatePlayVoice::CopyComponent<Component>(&original, &base), &base);
    EXPECT_EQ(base.baseCount, 3);
    // A null original is accepted and the destination is still returned, so a caller can use the
    // result without checking the source first.
    EXPECT_EQ(StatePlayVoice::CopyComponent<CopyProbe>(nullptr, &copy), &copy);
}

TEST_F(StatePlayVoiceTest, ALoopedClipFadesInOver44FramesHoldsAndFadesOutOver44FramesBeforeItStops) {
    Animator& narrator =
        animate(world.create("Narrator"),
                narration("hum", "[" + voice("hum", 5, R"("loop": true, "fadeIn": true, "fadeOut": true)") + "]"));
    enter(narrator);
    world.step();
    AudioSource& source = *narrator.sceneObject().GetComponent<AudioSource>();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop());
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    // After the entry frame at volume 0 these are fade steps 1 to 43, ending near 0.989. The
    // single step that follows is the 44th and takes the volume just past 0.99, which pins the
    // length of the fade from both sides.
    world.step(43);
    EXPECT_LT(source.volume(), 0.99f);
    world.step();
    EXPECT_NEAR(source.volume(), FadedUp(44), 1e-4);
    EXPECT_GT(source.volume(), 0.99f);
    world.step(30);
    EXPECT_NEAR(source.volume(), FadedUp(44), 1e-4);  // held while the state is on

    leave(narrator);
    world.step();  // the state is left at this frame's animation step
    world.step();  // the routine sees it: back to full volume, then down
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    world.step(43);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.volume(), FadedDown(43), 1e-4);
    // The 44th step down ends the routine: the source stops and its volume returns to 1, ready for
    // the next user. The record therefore keeps the last audible volume, about 0.0097, while the
    // source already reads 1.
    world.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);

    const PlaybackRecord& record = *recordsOfClip("hum").at(0);
    EXPECT_EQ(record.outcome, PlaybackRecord::Outcome::Stopped);
    EXPECT_NEAR(record.lastVolume(), FadedDown(44), 1e-4);  // the last volume it played at
    EXPECT_LT(record.lastVolume(), 0.01f);
}

TEST_F(StatePlayVoiceTest, ALoopedClipStopsEverySourceUnderItsControllerTheFrameAfterTheStateEndsAndOthersPlayOn) {
    SceneObject& loopObject = world.create("Looping");
    AudioSource& loopSource = loopObject.AddComponent<AudioSource>();  // first in hierarchy order
    AudioSource& ambience = childOf(loopObject, "Ambience").AddComponent<AudioSource>();
    Animator& looping = animate(loopObject, narration("hum", "[" + voice("hum", 5, R"("loop": true)") + "]"));
    Animator& telling = animate(world.create("Telling"), narration("tale", "[" + voice("tale", 1) + "]"));
    enter(looping);
    enter(telling);
    world.step();
    // Made busy only after the loop has started, so that it is a sound the behaviour never began.
    // It still has to stop when the looping state ends, because the stop covers the sources under
    // the controller and not just the chosen one.
    keepBusy(ambience, clip("ambience", 30));  // another sound under the same controller
    AudioSource& taleSource = *telling.sceneObject().GetComponent<AudioSource>();
    ASSERT_EQ(ambience.clip()->name(), "ambience");
    EXPECT_EQ(loopSource.clip()->name(), "hum");
    world.step(5);

    leave(looping);
    leave(telling);
    world.step();
    EXPECT_TRUE(loopSource.isPlaying());
    EXPECT_TRUE(ambience.isPlaying());
    world.step();
    EXPECT_FALSE(loopSource.isPlaying());
    EXPECT_FALSE(ambience.isPlaying());
    EXPECT_FLOAT_EQ(loopSource.volume(), 1.0f);

    // A clip that does not loop plays to its end after the state is left.
    EXPECT_TRUE(taleSource.isPlaying());
    // A frame is a sixtieth of a second, so these 60 frames alone cover the one-second clip, which
    // must then have ended by itself instead of being stopped.
    world.step(60);
    EXPECT_FALSE(taleSource.isPlaying());
    EXPECT_EQ(recordsOfClip("tale").at(0)->outcome, PlaybackRecord::Outcome::Ended);
}

TEST_F(StatePlayVoiceTest, AReEntryDuringTheFadeOutIsSilencedWhenTheFadeEnds) {
    Animator& narrator = animate(world.create("Narrator"),
                                 narration("hum", "[" + voice("hum", 5, R"("loop": true, "fadeOut": true)") + "]"));
    enter(narrator);
    world.step(3);
    AudioSource& first = *narrator.sceneObject().GetComponent<AudioSource>();
    leave(narrator);
    world.step(11);  // left, back to full volume, then nine fade steps
    EXPECT_TRUE(first.isPlaying());

    enter(narrator);
    world.step();  // the first source still plays: the re-entry gets a new one
    ASSERT_EQ(sourcesOn(narrator.sceneObject()).size(), 2u);
    AudioSource& second = *sourcesOn(narrator.sceneObject()).back();
    EXPECT_TRUE(second.isPlaying());
    // Nine fade steps ran before the re-entry and one during its frame, so 33 more make 43, one
    // short of the end. The next frame is step 44, where the first routine stops the sources under
    // the narrator, the newly started one among them.
    world.step(33);
    EXPECT_TRUE(second.isPlaying());
    EXPECT_TRUE(first.isPlaying());
    world.step();  // the first fade has run its 44 frames
    EXPECT_FALSE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
}

TEST_F(StatePlayVoiceTest, DelaysCountRealTimeSoTheyElapseWithTheTimeScaleAtZero) {
    Animator& narrator = animate(
        world.create("Narrator"),
        narration("two", "[" + voice("opening", 5) + ", " + voice("follow-up", 5, R"("playTimelate": 2)") + "]"));
    // Scaled time stands still from here on, so a delay measured with it would never end. The last
    // check confirms that game time is still 0 after more than two seconds of frames.
    world.runtime().timeScale = 0;
    enter(narrator);
    world.step();
    AudioSource& source = *narrator.sceneObject().GetComponent<AudioSource>();
    EXPECT_EQ(source.clip()->name(), "opening");
    world.step(114);  // 1.9 s of real time
    EXPECT_EQ(source.clip()->name(), "opening");
    EXPECT_TRUE(recordsOfClip("follow-up").empty());
    // 114 frames are 1.9 s and these 12 bring the total to 126, or 2.1 s, past the two-second
    // delay. The start times then narrow it down: the second clip begins no earlier than 2 s after
    // the first and at most one frame later.
    world.step(12);
    EXPECT_EQ(source.clip()->name(), "follow-up");
    EXPECT_TRUE(source.isPlaying());

    const PlaybackRecord& opening = *recordsOfClip("opening").at(0);
    const PlaybackRecord& followUp = *recordsOfClip("follow-up").at(0);
    EXPECT_EQ(opening.outcome, PlaybackRecord::Outcome::Stopped);  // replaced on the shared source
    EXPECT_GE(followUp.startTime - opening.startTime, 2.0 - 1e-6);
    EXPECT_LE(followUp.startTime - opening.startTime, 2.0 + kFrame + 1e-6);
    EXPECT_DOUBLE_EQ(world.runtime().time(), 0.0);
}

TEST_F(StatePlayVoiceTest, ARoutineWhoseBehaviourDiedTakesTheStateAsLeft) {
    Animator& narrator =
        animate(world.create("Narrator"), narration("hum", "[" + voice("hum", 5, R"("loop": true)") + "]"));
    enter(narrator);
    world.step(3);
    AudioSource& source = *narrator.sceneObject().GetComponent<AudioSource>();
    ASSERT_TRUE(source.isPlaying());

    // Enabling again sets the animator up afresh: the copy that plays is gone.
    narrator.SetEnabled(false);
    // The fresh animator starts in "Idle" with no trigger set, so nothing plays again. The routine
    // still running on the host finds its behaviour gone and must stop the source and reset the
    // volume without logging an error.
    narrator.SetEnabled(true);
    world.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    world.step(3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

}  // namespace
