#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

/// Passes the local position of `target` (relative to its parent) to the shared
/// material of this object's renderer as the vector "_worldPoint" (x, y, z, 0), every
/// frame, while playing and while the scene is edited. Every renderer sharing the
/// material sees the value. Without `target`, a renderer or a material nothing is set.
class WorldPointSetting : public Component {
public:
    static constexpr const char* kWorldPoint = "_worldPoint";

    Ref<Transform> target;

    static void Reflect(TypeBuilder<WorldPointSetting>& type);

protected:
    bool RunInEditMode() const override { return true; }
    void OnEnable() override;
    void Update() override;

private:
    Ref<Renderer> ren;  // looked up again whenever the component is enabled
};
