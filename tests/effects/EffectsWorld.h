#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/EffectsTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/AssetStore.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessRenderBackend.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

/// A test world with the engine's and the effects' types registered, helpers for
/// cameras, boxes and materials, and the headless render and audio records.
class EffectsWorld : public TestWorld {
public:
    EffectsWorld() {
        RegisterPlatformTypes();
        RegisterEffectsTypes();
    }

    HeadlessRenderBackend& renders() { return *runtime().Service<RenderService>().headless(); }
    HeadlessAudioBackend& sounds() { return dynamic_cast<HeadlessAudioBackend&>(runtime().Service<AudioMixer>().backend()); }

    /// A camera at `position` looking along +z (or turned by `euler` degrees), with a
    /// square view so that its projection is easy to work out by hand.
    Camera& camera(const std::string& name, const Vector3& position, const Vector3& euler = {}) {
        SceneObject& object = create(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetAspect(1.0f);
        return camera;
    }

    /// A shape with a mesh renderer, under `parent` when one is given.
    MeshRenderer& shape(const std::string& name, const Vector3& position, PrimitiveType primitive = PrimitiveType::Cube,
                        SceneObject* parent = nullptr) {
        SceneObject& object = create(name);
        if (parent) object.transform().SetParent(&parent->transform(), false);
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().primitive = primitive;
        return object.AddComponent<MeshRenderer>();
    }

    static Material& material(const std::string& name, const std::string& shader = "Standard") {
        Material& made = AssetStore::Global().Create<Material>(Shader::Find(shader));
        made.SetName(name);
        return made;
    }

    /// The materials of the last draw of `renderer` by `camera` in this frame (fails the
    /// test when there was none).
    std::vector<const Material*> drawn(const Camera& camera, const Renderer& renderer) {
        const DrawRecord* last = nullptr;
        for (const DrawRecord* record : renders().DrawsOf(camera))
            if (record->renderer == &renderer) last = record;
        if (!last) {
            ADD_FAILURE() << "'" << camera.sceneObject().name() << "' did not draw '" << renderer.sceneObject().name()
                          << "'";
            return {};
        }
        std::vector<const Material*> materials;
        for (const Ref<Material>& slot : last->materials) materials.push_back(slot.get());
        return materials;
    }
};

