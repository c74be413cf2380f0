#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LoadSceneObject;
class LoadingBar;
template <class T>
class TypeBuilder;

/// Shows the scene loader's progress: each frame it hands the progress read from a
/// scene-loader proxy to a loading bar. Both default to the ones on this object.
class LoadingBarFeed : public Component {
public:
    Ref<LoadSceneObject> source;
    Ref<LoadingBar> bar;

    static void Reflect(TypeBuilder<LoadingBarFeed>& type);

protected:
    void Start() override;
    void Update() override;
};
