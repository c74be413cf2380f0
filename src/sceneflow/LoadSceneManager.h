#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

template <class T>
class TypeBuilder;

/// Loads scenes in the background and switches to them, either as soon as they are read
/// or once `Allow` grants the switch. One manager lives for the whole application: the
/// first one to start moves its object out of the scene so that it survives every
/// switch; a later copy arriving with a new scene destroys its own object.
///
/// Scene names are looked up in the project's scene list by the scene manager; a name
/// that is not in it is logged there and nothing switches.
class LoadSceneManager : public Component {
public:
    /// The live manager (empty before the first one started, or after it was destroyed).
    static Ref<LoadSceneManager> instance;

    /// Permission to switch to a scene whose load is being held.
    bool Allow = false;
    /// Loading progress 0 … 1 of the immediate switch.
    float Progress = 0.0f;

    void LoadScene(const std::string& scene);
    /// Clears `Allow` first: a permission granted before the load does not carry over.
    void LoadScene_WaitAllow(const std::string& scene);

    /// Loads `scene` and lets it switch in as soon as it is read, feeding `Progress`.
    Routine LoadSceneAction(std::string scene);
    /// Loads `scene` with the switch held back until `Allow` is set.
    Routine LoadSceneAction_WaitAllow(std::string scene);

    static void Reflect(TypeBuilder<LoadSceneManager>& type);

protected:
    void Start() override;
};
