#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PlayerReadPoint;
class PointManager;
template <class T>
class TypeBuilder;

/// A tour hot spot's identity: Saw() counts its key as seen, in its registry or, for the
/// keys shared by both cabins, in the shared set, and has the progress record stored.
class PointObj : public Component {
public:
    // Scene data.
    std::string Key;
    /// Its registry; when empty, the parent's PointManager is taken before the first frame.
    Ref<PointManager> pointManager;
    Ref<PlayerReadPoint> readPoint;

    /// Bound in scene data to the hot spot's finish. An empty Key is logged as a warning
    /// and counts nothing. Without a registry a key that is not shared is not counted and nothing is
    /// stored; without readPoint the key is counted but not stored.
    void Saw();

    static void Reflect(TypeBuilder<PointObj>& type);

protected:
    void Start() override;

private:
    /// Whether the key was counted.
    bool CountKey();
};
