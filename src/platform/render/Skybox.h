#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

/// On a camera's object: the sky material that camera draws instead of the scene's.
class Skybox : public Component {
public:
    Ref<Material> material;

    static void Reflect(TypeBuilder<Skybox>& type);

protected:
    bool RunInEditMode() const override { return true; }
};
