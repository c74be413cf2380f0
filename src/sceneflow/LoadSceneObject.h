#pragma once
#include <string>

#include "platform/core/Component.h"

class LoadSceneManager;
template <class T>
class TypeBuilder;

/// The stand-in for the scene loader that each scene carries: scene data cannot point at
/// the manager, which lives outside every scene, so bindings call this proxy and it
/// forwards to the live manager (LoadSceneManager::instance).
class LoadSceneObject : public Component {
public:
    /// The manager's Allow; false when there is no live manager.
    bool Allow() const;
    /// Sets the manager's Allow; ignored when there is no live manager.
    void SetAllowValue(bool allow);

    void LoadScene(const std::string& scene);
    void LoadScene_WaitAllow(const std::string& scene);
    void SetAllow();
    /// The manager's Progress (0 without a manager).
    float GetProgress();

    static void Reflect(TypeBuilder<LoadSceneObject>& type);

private:
    /// The live manager; logs when there is none and a load was asked for.
    LoadSceneManager* ManagerFor(const std::string& scene) const;
};
