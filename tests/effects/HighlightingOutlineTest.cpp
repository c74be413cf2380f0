/*
 * Checks how HighlightingOutline adds a fill and a mask material to renderers in its hierarchy,
 * takes them off again and plays a sound when it goes on. Each test builds an EffectsWorld, adds
 * or loads the component in edit or play mode, changes its state and steps the world, because the
 * checks read what the headless back ends recorded for a frame. Material lists are compared slot
 * by slot, so their order counts. Assets are counted in the global AssetStore, which is why a test
 * compares CreatedCount with a number it took earlier.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EffectsWorld.h"
#include "effects/HighlightingOutline.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {

using Materials = std::vector<const Material*>;

constexpr const char* kFill = "Hidden/Morvel/Outline Fill";
constexpr const char* kMask = "Hidden/Morvel/Outline Mask";

// Counts the one-shot plays of `clip` by the object named `source`. The records add up over the
// frames stepped so far, so a test that switches on twice reads 2 at the end.
int OneShotsOf(EffectsWorld& world, const std::string& source, const std::string& clip) {
    int plays = 0;
    for (const PlaybackRecord* record : world.sounds().RecordsOf(source))
        if (record->oneShot && record->clip == clip) ++plays;
    return plays;
}

// Edits and then plays the same objects. The edit-mode step has to leave both outline materials
// ready, since the count of created assets may not rise once the scene plays.
TEST(HighlightingOutlineTest, EditingPreparesTheMaterialsThatThePlayedSceneUses) {
    EffectsWorld world;
    const Camera& viewer = world.camera("Viewer", {0, 0, -10});
    Material& seat = EffectsWorld::material("Seat");
    Material& trim = EffectsWorld::material("Trim");

    // Set before the component is added, so that it starts in edit mode, where it looks up its
    // shaders and makes its materials.
    world.runtime().playing = false;
    MeshRenderer& renderer = world.shape("Seat", {0, 0, 0});
    renderer.SetSharedMaterials({&seat, &trim});
    auto& outline = renderer.sceneObject().AddComponent<HighlightingOutline>();
    world.step();

    // These two are assertions because the lines below dereference both references.
    ASSERT_TRUE(outline.outlineFillMat);
    ASSERT_TRUE(outline.outlineMaskMat);
    EXPECT_EQ(outline.outlineFillShader.get(), Shader::Find(kFill));
    EXPECT_EQ(outline.outlineMaskShader.get(), Shader::Find(kMask));
    EXPECT_EQ(outline.outlineFillMat->shader(), Shader::Find(kFill));
    EXPECT_EQ(outline.outlineMaskMat->shader(), Shader::Find(kMask));
    EXPECT_TRUE(outline.outlineFillMat->enableInstancing);
    EXPECT_NE(renderer.GetComponent<AudioSource>(), nullptr) << "the outline brings its audio source";
    const Material* fill = outline.outlineFillMat.get();
    const Material* mask = outline.outlineMaskMat.get();

    world.runtime().playing = true;
    // Taken after the edit-mode step, so it includes the two outline materials; the end of the
    // test therefore expects two fewer.
    const size_t created = AssetStore::Global().CreatedCount();
    outline.SetEnabled(false);
    outline.SetEnabled(true);  // enabling while playing rebuilds the records, creates nothing
    outline.isOn = true;
    world.step();
    // The renderer's own materials keep their slots and the outline's follow, fill before mask.
    // Red and a width of 2 are the component's defaults, as the test sets neither.
    EXPECT_EQ(world.drawn(viewer, renderer), (Materials{&seat, &trim, fill, mask}));
    EXPECT_EQ(fill->GetColor("_OutlineColor"), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(fill->GetFloat("_OutlineWidth"), 2.0f);
    EXPECT_EQ(AssetStore::Global().CreatedCount(), created);

    outline.isOn = false;
    world.step();
    EXPECT_EQ(world.drawn(viewer, renderer), (Materials{&seat, &trim}));

    // Destroyed while on: the renderer gets its own list back before the materials go.
    outline.isOn = true;
    // This frame puts the outline on the renderer, so that the destruction has something to undo.
    world.step();
    Object::Destroy(&outline);
    world.step(2);  // the component goes at the end of the first frame, its materials at the end of the second
    EXPECT_EQ(world.drawn(viewer, renderer), (Materials{&seat, &trim}));
    EXPECT_EQ(AssetStore::Global().CreatedCount(), created - 2) << "the run-time outline materials are destroyed";
}

// Here the outline materials are files named by the scene. The component has to use those, create
// none of its own, and leave them alive when it goes.
TEST(HighlightingOutlineTest, ASceneFileReferencingTheMaterialsOutlinesItsHierarchyWhenPlayed) {
    EffectsWorld world;
    TempFolder folder;
    const std::string seat = folder.write("seat.mat.json", R"({"shader": "Standard"})");
    const std::string fill = folder.write("fill.mat.json", R"({"shader": "Hidden/Morvel/Outline Fill"})");
    const std::string mask = folder.write("mask.mat.json", R"({"shader": "Hidden/Morvel/Outline Mask"})");
    // Builds the component list of one cube. `materials` is pasted in as it stands, so it must
    // already be a JSON array.
    auto renderer = [](const std::string& materials) {
        return R"([{"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer", "materials": )" + materials +
               "}]";
    };
    // Taken before the load. The same number is expected at the end, so materials loaded from
    // files do not count as created.
    const size_t created = AssetStore::Global().CreatedCount();
    world.load(R"({"objects": [
        {"name": "Viewer", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
        {"name": "Cabin", "components": [{"type": "HighlightingOutline",
            "outlineFillShader": "Hidden/Morvel/Outline Fill", "outlineMaskShader": "Hidden/Morvel/Outline Mask",
            "outlineFillMat": ")" + fill + R"(", "outlineMaskMat": ")" + mask + R"("}],
         "children": [
            {"name": "Seat", "components": )" + renderer(R"([")" + seat + R"(", null, ")" + fill + R"(", ")" + mask + R"("])") + R"(},
            {"name": "Placard", "layer": 7, "components": )" + renderer(R"([")" + seat + R"("])") + R"(},
            {"name": "Stowed", "active": false, "components": )" + renderer(R"([")" + seat + R"("])") + R"(}]}]})");
    world.step();

    // Loading a path a second time gives the object the scene already uses, so these pointers can
    // be compared with the materials drawn.
    SceneErrors errors;
    const Material* seatMat = AssetStore::Global().Load<Material>(seat, errors);
    const Material* fillMat = AssetStore::Global().Load<Material>(fill, errors);
    const Material* maskMat = AssetStore::Global().Load<Material>(mask, errors);
    auto& outline = *SceneObject::Find("Cabin")->GetComponent<HighlightingOutline>();
    const Camera& viewer = *SceneObject::Find("Viewer")->GetComponent<Camera>();
    const Renderer& seatRenderer = *SceneObject::Find("Seat")->GetComponent<Renderer>();
    const Renderer& placard = *SceneObject::Find("Placard")->GetComponent<Renderer>();

    // Saved while on: the outline materials and the empty slot are not the seat's own.
    ASSERT_EQ(outline.renderTargets.size(), 1u) << "the layer-7 and the inactive renderer are left out";
    EXPECT_EQ(outline.renderTargets[0].target, &seatRenderer);
    // Four slots were saved and one is kept. If fill and mask stayed in this list, switching off
    // would put them back on the seat.
    ASSERT_EQ(outline.renderTargets[0].origMaterials.size(), 1u);
    EXPECT_EQ(outline.renderTargets[0].origMaterials[0], seatMat);

    outline.SetIsOn(true);
    world.step();
    EXPECT_EQ(world.drawn(viewer, seatRenderer), (Materials{seatMat, fillMat, maskMat}));
    EXPECT_EQ(world.drawn(viewer, placard), (Materials{seatMat}));
    EXPECT_TRUE(fillMat->enableInstancing);

    // Both fields change while the outline is on and no setter is called, so the step itself has
    // to carry them to the fill material.
    outline.color = Color::blue();
    outline.width = 5.0f;
    world.step();
    EXPECT_EQ(fillMat->GetColor("_OutlineColor"), Color::blue());
    EXPECT_FLOAT_EQ(fillMat->GetFloat("_OutlineWidth"), 5.0f);

    outline.SetIsOn(false);
    world.step();
    EXPECT_EQ(world.drawn(viewer, seatRenderer), (Materials{seatMat})) << "the empty slot is gone for good";

    Object::Destroy(&outline);
    // Two frames, as in the first test, give a delayed destruction time to happen; a material that
    // is still there was really spared.
    world.step(2);
    EXPECT_TRUE(Ref<const Material>(fillMat)) << "a material file shared through the asset cache stays";
    EXPECT_EQ(AssetStore::Global().CreatedCount(), created) << "playing created no outline material";
    EXPECT_TRUE(Log::Texts(Log::Level::Warning).empty());
}

// The sound belongs to the change from off to on, not to being on: {true, true} plays once because
// the second request changes nothing, while {true, false, true} has two such changes and plays
// twice.
TEST(HighlightingOutlineTest, TheSoundPlaysOncePerSwitchOn) {
    struct Case {
        const char* name;
        std::vector<bool> requests;  // isOn, one frame each
        int plays;
    };
    const Case cases[] = {
        {"on", {true}, 1},
        {"on, on again", {true, true}, 1},
        {"on, off", {true, false}, 1},
        {"off only", {false}, 0},
        {"on, off, on", {true, false, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that its plays are counted from none.
        EffectsWorld world;
        MeshRenderer& lamp = world.shape("Lamp", {});
        auto& outline = lamp.sceneObject().AddComponent<HighlightingOutline>();
        outline.highlighAudio = &AudioClip::Create("chime", 8000, 1, 8000);
        for (bool request : c.requests) {
            outline.isOn = request;
            world.step();
        }
        EXPECT_EQ(OneShotsOf(world, "Lamp", "chime"), c.plays);
    }
}

// SetHighlight swaps the material lists directly. It plays no sound and does not mark the outline
// as applied, so setting isOn afterwards still counts as a switch-on.
TEST(HighlightingOutlineTest, SetHighlightChangesTheMaterialsButNotTheAppliedState) {
    EffectsWorld world;
    const Camera& viewer = world.camera("Viewer", {0, 0, -10});
    Material& seat = EffectsWorld::material("Seat");
    world.runtime().playing = false;
    MeshRenderer& renderer = world.shape("Seat", {});
    renderer.SetSharedMaterials({&seat});
    auto& outline = renderer.sceneObject().AddComponent<HighlightingOutline>();
    world.runtime().playing = true;
    outline.highlighAudio = &AudioClip::Create("chime", 8000, 1, 8000);
    // Read without a step in between: adding the component in edit mode has already made both
    // materials.
    const Material* fill = outline.outlineFillMat.get();
    const Material* mask = outline.outlineMaskMat.get();

    outline.SetHighlight(true);
    world.step();
    EXPECT_EQ(world.drawn(viewer, renderer), (Materials{&seat, fill, mask}));
    EXPECT_EQ(OneShotsOf(world, "Seat", "chime"), 0);

    outline.isOn = true;  // still a change against the applied state
    world.step();
    EXPECT_EQ(OneShotsOf(world, "Seat", "chime"), 1);

    // isOn stays true and equals the applied state, so the next step sees no change and does not
    // put the outline back.
    outline.SetHighlight(false);
    world.step();
    EXPECT_EQ(world.drawn(viewer, renderer), (Materials{&seat}));
    EXPECT_TRUE(outline.IsOn());
}

// Covers two losses in turn: a renderer destroyed while its outline is on, then both outline
// materials destroyed before the outline is switched on again.
TEST(HighlightingOutlineTest, RenderersThatAreGoneOrMaterialsThatAreMissingAreSkipped) {
    EffectsWorld world;
    const Camera& viewer = world.camera("Viewer", {0, 0, -10});
    Material& seat = EffectsWorld::material("Seat");
    world.runtime().playing = false;
    SceneObject& cabin = world.create("Cabin");
    MeshRenderer& left = world.shape("Left", {-1, 0, 0}, PrimitiveType::Cube, &cabin);
    MeshRenderer& right = world.shape("Right", {1, 0, 0}, PrimitiveType::Cube, &cabin);
    left.SetSharedMaterials({&seat});
    right.SetSharedMaterials({&seat});
    auto& outline = cabin.AddComponent<HighlightingOutline>();
    world.runtime().playing = true;
    const Material* fill = outline.outlineFillMat.get();
    const Material* mask = outline.outlineMaskMat.get();

    outline.isOn = true;
    world.step();
    // Immediate, so that Left is already gone when the outline is switched off and the original
    // materials are put back.
    Object::DestroyImmediate(&left.sceneObject());
    outline.isOn = false;
    world.step();
    EXPECT_EQ(world.drawn(viewer, right), (Materials{&seat})) << "a destroyed renderer does not stop the others";
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());

    // Played without outline materials: nothing to append, and no empty slots either.
    Log::Clear();
    // The casts undo the const of pointers that were taken for comparing. After this the
    // component's two references are empty.
    Object::DestroyImmediate(const_cast<Material*>(fill));
    Object::DestroyImmediate(const_cast<Material*>(mask));
    // Off and on again rebuilds the records, this time with no outline materials to work with.
    outline.SetEnabled(false);
    outline.SetEnabled(true);
    outline.isOn = true;
    world.step();
    EXPECT_EQ(world.drawn(viewer, right), (Materials{&seat}));
    // The log was cleared before the materials were destroyed, so a warning found here belongs to
    // this second part.
    EXPECT_FALSE(Log::Texts(Log::Level::Warning).empty()) << "the missing materials are reported";
}

}  // namespace
