#pragma once
#include <string>

#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

/// A binding target that records which scene to play: it stores the name under
/// "PlayScene" (SaveScript), but only a scene of the project's scene list; any other
/// name is logged and nothing is stored.
class SaveLoadScene : public Component {
public:
    void SetTargetScene(const std::string& sceneName);

    static void Reflect(TypeBuilder<SaveLoadScene>& type);
};
