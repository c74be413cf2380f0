/*
 * Checks a voice library, which holds clips grouped by type and a pool of audio sources, and the
 * PlayVoiceAction component that plays from it. The static lookups go through VoiceManager::This,
 * which a library claims when it runs a frame, so tests step the world once before using them. The
 * play actions look up a clip and give it as a one-shot to the first idle pool source, while
 * PlayVoice uses the source on the library's own object. Pool upkeep differs by mode: while
 * editing, the pool is resized to a clamped count; while playing, a filled pool is left alone and
 * an empty one is built at creation.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "NarrationFixture.h"
#include "narration/PlayVoiceAction.h"
#include "narration/VoiceManager.h"

namespace {

using Morvel::ConcatenationAnimaStateTool::PlayVoiceAction;
using Morvel::ConcatenationAnimaStateTool::VoiceManager;
using ClipInfo = VoiceManager::VoiceType::ClipInfo;

// Builds libraries in code with a known pool and known clips. Pool order equals creation order, so
// "s0" is the first source that a search for a free one looks at.
class VoiceManagerTest : public NarrationTest {
protected:
    /// A library whose pool holds `poolSize` sources on children named "s0", "s1", …
    VoiceManager& library(const std::string& name, int required, int poolSize) {
        SceneObject& object = world.create(name);
        object.SetActive(false);  // as from a scene file: the data is in place before the library wakes
        VoiceManager& voices = object.AddComponent<VoiceManager>();
        voices.requireSourecsCount = required;
        for (int i = 0; i < poolSize; ++i)
            voices.SourceList.emplace_back(&childOf(object, "s" + std::to_string(i)).AddComponent<AudioSource>());
        // Waking comes last because a library that wakes with an empty pool during play builds its
        // own sources, which would hide the ones prepared here.
        object.SetActive(true);
        return voices;
    }

    /// Type 0: "hello" twice (the first one is `hello`), "bye"; type 1: "only1".
    void fillTypes(VoiceManager& voices) {
        // The name in a ClipInfo is the lookup key and is separate from the clip's own name. Both
        // entries called "hello" match a search, but their clips are "hello" and "hello-2", so a
        // test can tell which one was returned.
        voices.voiceType.resize(2);
        voices.voiceType[0].clipList = {ClipInfo{"hello", &hello}, ClipInfo{"hello", &clip("hello-2", 1)},
                                        ClipInfo{"bye", &clip("bye", 1)}};
        voices.voiceType[1].clipList = {ClipInfo{"only1", &clip("only1", 1)}};
    }

    // These initializers run after the base fixture has been constructed, so clip() is ready to
    // use, and each test gets its own pair.
    AudioClip& hello = clip("hello", 0.5);
    AudioClip& bed = clip("bed", 10);
};

TEST_F(VoiceManagerTest, TheFirstLibraryToRunAFrameTakesOverThis) {
    VoiceManager& first = library("first", 0, 0);
    VoiceManager& second = library("second", 0, 0);
    fillTypes(first);
    EXPECT_EQ(VoiceManager::GetClipByName(0, "hello"), nullptr);  // no library has run a frame
    EXPECT_TRUE(logged(Log::Level::Warning, "no voice library has run a frame yet"));

    world.step();
    EXPECT_EQ(VoiceManager::This.get(), &first);
    EXPECT_EQ(VoiceManager::GetClipByName(0, "hello"), &hello);
    world.step(3);
    EXPECT_EQ(VoiceManager::This.get(), &first);  // kept while it lives

    // Destroying the owner empties This, and the second library, which left it alone until now,
    // claims it on its next frame.
    Object::DestroyImmediate(&first.sceneObject());
    world.step();
    EXPECT_EQ(VoiceManager::This.get(), &second);
}

// One row of the resize test. The required count is written as a user might enter it, and
// expectedRequired is that count after clamping to 0 to 10, which is also the expected size of the
// pool and number of children.
struct PoolCase {
    int required;
    int poolSize;
    int expectedRequired;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the case in
// its output; without it the struct would be shown as raw bytes.
void PrintTo(const PoolCase& c, std::ostream* out) {
    *out << "required " << c.required << ", pool of " << c.poolSize;
}

// WithParamInterface adds only GetParam(), so it can be combined with a fixture that already
// derives from the GoogleTest base class.
class EditModePoolTest : public VoiceManagerTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(EditModePoolTest, WhileEditedThePoolIsKeptAtItsClampedSize) {
    // Must be set before the library is created, since waking in play mode would already build an
    // empty pool.
    world.runtime().playing = false;
    const PoolCase& c = GetParam();
    VoiceManager& voices = library("Voices", c.required, c.poolSize);
    std::vector<AudioSource*> before;
    // Raw addresses are kept only for comparison. Entries beyond the new size are destroyed by the
    // step, so the checks below never dereference these pointers.
    for (const Ref<AudioSource>& source : voices.SourceList) before.push_back(source.get());

    world.step();
    EXPECT_EQ(voices.requireSourecsCount, c.expectedRequired);
    ASSERT_EQ(voices.SourceList.size(), static_cast<size_t>(c.expectedRequired));
    EXPECT_EQ(voices.sceneObject().ChildCount(), c.expectedRequired);
    for (size_t i = 0; i < voices.SourceList.size(); ++i) {
        AudioSource* source = voices.SourceList[i].get();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->sceneObject().ParentObject(), &voices.sceneObject());
        if (i < before.size()) {
            EXPECT_EQ(source, before[i]);  // existing entries stay in place
        } else {
            EXPECT_EQ(source->sceneObject().name(), "Sources");
        }
    }
    for (size_t i = voices.SourceList.size(); i < before.size(); ++i)
        EXPECT_EQ(SceneObject::Find("s" + std::to_string(i)), nullptr);  // destroyed at once

    world.step(2);
    EXPECT_EQ(voices.SourceList.size(), static_cast<size_t>(c.expectedRequired));  // stable
}

// Covers growing from nothing with a count above the limit (12 becomes 10), emptying the pool for
// a negative count (-1 becomes 0), adding two sources, removing two, and a pool that needs no
// change.
INSTANTIATE_TEST_SUITE_P(Sizes, EditModePoolTest,
                         ::testing::Values(PoolCase{12, 0, 10}, PoolCase{-1, 3, 0}, PoolCase{5, 3, 5},
                                           PoolCase{5, 7, 5}, PoolCase{0, 0, 0}));

TEST_F(VoiceManagerTest, WhilePlayedAPreparedPoolIsLeftAsItIsAndAnUnpreparedOneIsBuiltAtCreation) {
    // Seven sources against a required count of five: edit mode would remove two, but in play mode
    // both numbers must stay as they are.
    VoiceManager& prepared = library("prepared", 5, 7);
    world.step(3);
    EXPECT_EQ(prepared.SourceList.size(), 7u);
    EXPECT_EQ(prepared.requireSourecsCount, 5);

    const std::string helloPath = wav("scene-hello", 0.5);
    Scene& scene = world.load(R"({"name": "Cabin", "objects": [{"name": "Voices", "components": [
      {"type": "Morvel.ConcatenationAnimaStateTool.VoiceManager", "requireSourecsCount": 3,
       "voiceType": [{"Path": "narration/en", "clipList": [{"clipName": "hello", "clip": ")" +
                              helloPath + R"("}]}]},
      {"type": "Morvel.ConcatenationAnimaStateTool.PlayVoiceAction"}]}]})");
    SceneObject* object = scene.FindByPath("Voices");
    ASSERT_NE(object, nullptr);
    auto* voices = object->GetComponent<VoiceManager>();
    ASSERT_NE(voices, nullptr);
    // Built before any frame, so the first play finds its sources.
    ASSERT_EQ(voices->SourceList.size(), 3u);
    for (const Ref<AudioSource>& source : voices->SourceList) {
        ASSERT_TRUE(source);
        EXPECT_EQ(source->sceneObject().name(), "Sources");
        EXPECT_EQ(source->sceneObject().ParentObject(), object);
    }
    ASSERT_EQ(voices->voiceType.size(), 1u);
    EXPECT_EQ(voices->voiceType[0].Path, "narration/en");

    // The prepared library has held This since its first frame and has no clips, so the lookup
    // below would find nothing. Removing it lets the library from the scene take over on the next
    // frame.
    Object::DestroyImmediate(&prepared.sceneObject());
    world.step();
    object->GetComponent<PlayVoiceAction>()->PlaySound_Name("hello");
    ASSERT_EQ(heard().RecordsOf("Sources").size(), 1u);
    EXPECT_EQ(heard().RecordsOf("Sources")[0]->clip, "scene-hello");
    EXPECT_TRUE(voices->SourceList[0]->isPlaying());
}

TEST_F(VoiceManagerTest, TheFreeSourceIsTheFirstInPoolOrderThatIsNotPlaying) {
    VoiceManager& voices = library("Voices", 4, 4);
    fillTypes(voices);
    world.step();
    std::vector<AudioSource*> pool;
    for (const Ref<AudioSource>& source : voices.SourceList) pool.push_back(source.get());

    keepBusy(*pool[0], bed);
    keepBusy(*pool[1], bed);
    // Holding a clip does not make a source busy; only playing does. This source is therefore the
    // first free one, although its clip is set.
    pool[2]->SetClip(&bed);  // its own clip, not playing
    EXPECT_EQ(VoiceManager::GetUnUsingSources(), pool[2]);

    PlayVoiceAction& action = voices.sceneObject().AddComponent<PlayVoiceAction>();
    action.PlaySound_Public(0, "hello");
    std::vector<const PlaybackRecord*> onTwo = heard().RecordsOf("s2");
    ASSERT_EQ(onTwo.size(), 1u);
    EXPECT_TRUE(onTwo[0]->oneShot);
    EXPECT_EQ(onTwo[0]->clip, "hello");
    EXPECT_EQ(pool[2]->clip().get(), &bed);  // a one-shot does not replace the clip
    // The half-second one-shot is still sounding because no frame has passed, so it counts as
    // playing and the search moves on to the last source.
    EXPECT_EQ(VoiceManager::GetUnUsingSources(), pool[3]);

    Object::DestroyImmediate(&pool[3]->sceneObject());  // a dead entry is passed over
    EXPECT_EQ(VoiceManager::GetUnUsingSources(), nullptr);
    const size_t records = heard().records().size();
    PlayVoiceAction::PlaySound_Static(0, "hello");  // every live source is busy: nothing plays
    EXPECT_EQ(heard().records().size(), records);
}

TEST_F(VoiceManagerTest, ClipsAreFoundByExactNameInTheirTypeAndPlaySoundNameLooksInTypeZero) {
    VoiceManager& voices = library("Voices", 2, 2);
    fillTypes(voices);
    world.step();

    EXPECT_EQ(VoiceManager::GetClipByName(0, "hello"), &hello);  // the first of two
    EXPECT_EQ(VoiceManager::GetClipByName(0, "Hello"), nullptr);
    // "only1" exists, but in type 1, and the search does not go beyond the type it is given.
    // PlaySound_Name looks in type 0, so below it plays nothing for this name and logs no error
    // either.
    EXPECT_EQ(VoiceManager::GetClipByName(0, "only1"), nullptr);
    EXPECT_EQ(VoiceManager::GetClipByIndex(0, 1)->name(), "hello-2");
    EXPECT_EQ(VoiceManager::GetClipByIndex(1, 0)->name(), "only1");
    EXPECT_EQ(voices.GetTypeCount(0), 3);
    EXPECT_EQ(voices.GetTypeCount(1), 1);

    PlayVoiceAction& action = voices.sceneObject().AddComponent<PlayVoiceAction>();
    action.PlaySound_Name("only1");
    EXPECT_TRUE(heard().records().empty());
    action.PlaySound_Name("hello");
    ASSERT_EQ(heard().records().size(), 1u);
    EXPECT_EQ(heard().records()[0].clip, "hello");
    EXPECT_EQ(heard().records()[0].source, "s0");
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

TEST_F(VoiceManagerTest, PlayVoicePlaysAOneShotOnTheLibrarysOwnSource) {
    VoiceManager& voices = library("Voices", 1, 1);
    fillTypes(voices);
    // Added after the library has woken, so PlayVoice must also work with a source that was not
    // there at that moment.
    AudioSource& own = voices.sceneObject().AddComponent<AudioSource>();
    world.step();
    EXPECT_FALSE(voices.VoiceManagerPlaying());

    voices.PlayVoice(0, 2);
    std::vector<const PlaybackRecord*> played = heard().RecordsOf("Voices");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]->clip, "bye");
    EXPECT_TRUE(played[0]->oneShot);
    EXPECT_EQ(own.clip().get(), nullptr);
    EXPECT_TRUE(voices.VoiceManagerPlaying());
    EXPECT_TRUE(heard().RecordsOf("s0").empty());  // not on the pool

    // At 60 frames per second the clip lasts 60 frames; the two extra ones leave room for the end
    // to be noticed.
    world.step(62);  // the one-second clip has ended
    EXPECT_FALSE(voices.VoiceManagerPlaying());
}

// One faulty call: a label for the failure trace, a function that makes the call and tells whether
// it gave nothing, and a piece of the error text it must log.
struct OutOfRangeCase {
    const char* call;
    std::function<bool(VoiceManager&)> returnsNothing;
    const char* logged;
};

TEST_F(VoiceManagerTest, AnOutOfRangeTypeIdOrClipIndexGivesNoClipAndLogsTheFault) {
    VoiceManager& voices = library("Voices", 1, 1);
    fillTypes(voices);
    // Gives PlayVoice a source it could play on, so that its silence below comes from the bad
    // index and not from a missing source.
    voices.sceneObject().AddComponent<AudioSource>();
    world.step();
    PlayVoiceAction& action = voices.sceneObject().AddComponent<PlayVoiceAction>();

    const std::vector<OutOfRangeCase> cases{
        {"GetClipByName(2, hello)", [](VoiceManager&) { return !VoiceManager::GetClipByName(2, "hello"); },
         "GetClipByName: voice type 2 is out of range (2)"},
        {"GetClipByName(-1, hello)", [](VoiceManager&) { return !VoiceManager::GetClipByName(-1, "hello"); },
         "voice type -1 is out of range"},
        {"GetClipByIndex(0, 3)", [](VoiceManager&) { return !VoiceManager::GetClipByIndex(0, 3); },
         "GetClipByIndex: clip index 3 is out of range (3) of voice type 0"},
        {"GetClipByIndex(1, -1)", [](VoiceManager&) { return !VoiceManager::GetClipByIndex(1, -1); },
         "clip index -1 is out of range (1) of voice type 1"},
        {"GetClipByIndex(5, 0)", [](VoiceManager&) { return !VoiceManager::GetClipByIndex(5, 0); },
         "voice type 5 is out of range"},
        {"GetTypeCount(9)", [](VoiceManager& v) { return v.GetTypeCount(9) == 0; }, "GetTypeCount: voice type 9"},
        {"PlayVoice(0, 7)",
         [](VoiceManager& v) {
             // PlayVoice returns nothing to inspect, so this always reports success. The case
             // rests on the logged error and on the final check that nothing was played.
             v.PlayVoice(0, 7);
             return true;
         },
         "clip index 7 is out of range"},
        {"PlaySound_Public(4, hello)",
         [&](VoiceManager&) {
             action.PlaySound_Public(4, "hello");
             return true;
         },
         "voice type 4 is out of range"},
    };
    for (const OutOfRangeCase& c : cases) {
        SCOPED_TRACE(c.call);
        // Clearing before each call keeps an error from an earlier case, several of which share
        // the same wording, from satisfying this one.
        Log::Clear();
        EXPECT_TRUE(c.returnsNothing(voices));
        EXPECT_TRUE(logged(Log::Level::Error, c.logged))
            << "errors: " << ::testing::PrintToString(Log::Texts(Log::Level::Error));
        EXPECT_TRUE(logged(Log::Level::Error, "VoiceManager on 'Voices'"));
    }
    EXPECT_TRUE(heard().records().empty());
}

}  // namespace
