#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Material;
class PointManager;
class SceneObject;
class Cubemap;
class Texture;
template <class T>
class TypeBuilder;

/// The two standing places of a cabin, Down and Up, each with its registry of hot spots
/// and its panorama, and the walk between them. Only the registry of the place where the
/// visitor stands is live: before the first frame the Up registry is switched off and the
/// Down one on. A walk (bound to the walking hot spot's finish) switches the registry
/// being left off, blends the sky material from the panorama shown now to the other
/// place's one over TweenTime seconds, then switches the other registry on and invokes
/// OnWalkedUp or OnWalkedDown.
///
/// The sky material follows the blending convention that the lighting reaction shares:
/// "_Blend" 0 shows "_TargetSkybox", 1 shows "_CurrentSkybox". A walk starts from
/// whichever of the two is shown, so the Down panorama that a lighting change left is the
/// one a walk back down returns to.
class CabinViews : public Component {
public:
    enum class View : int { Down = 0, Up = 1 };

    Ref<Material> skybox;
    Ref<PointManager> Down;
    Ref<PointManager> Up;
    /// The panoramas of the two places. The sky material is an asset that outlives the
    /// scene, so before the first frame it is set to show DownSky again (blend 0).
    Ref<Cubemap> DownSky;
    Ref<Cubemap> UpSky;
    /// Seconds of each walk's blend.
    float TweenTime = 1.5f;
    /// Shown while a walk runs (the registries show them as well while they are off).
    Ref<SceneObject> LoadingCircle;
    Ref<SceneObject> LoadingCircleVR;
    EventList OnWalkedUp;
    EventList OnWalkedDown;

    /// Where the visitor stands (overwritten at run time).
    View view = View::Down;
    /// True while a walk runs (overwritten at run time).
    bool walking = false;

    void WalkUp();
    void WalkDown();

    static void Reflect(TypeBuilder<CabinViews>& type);

protected:
    void Start() override;

private:
    Routine Walk(View to);
    PointManager* RegistryOf(View place) const;
    Ref<Texture> ShownSky() const;
    void ShowCircles(bool shown);

    /// The Down panorama as it was shown when the visitor last left Down.
    Ref<Texture> downSky_;
};
