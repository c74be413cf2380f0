#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimatorClipInfo.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Component.h"

/// Runs a controller asset on its scene object: its own parameter values, the current
/// state of every layer and its own copies of the states' behaviours. The animation
/// service steps it at FrameStep::Animation while it is enabled on an active object.
///
/// Set-up: the animator binds its controller on first use (any call below, or being
/// enabled): parameters at their defaults, every layer in its default state (reported
/// as current at once, entered with OnStateEnter at the first animation step), fresh
/// behaviour copies. Enabled behaviours get OnAnimatorEnabled. Being enabled again after
/// a disable, or a different `runtimeAnimatorController`, sets it up afresh.
///
/// A parameter name the controller lacks, or one of another kind, is logged once per
/// name and changes nothing (getters give 0 / false). Bools and triggers are both
/// flags: SetBool(trigger, false) clears a pending trigger.
class Animator : public Component {
public:
    Ref<AnimatorController> runtimeAnimatorController;  // scene data
    float speed = 1.0f;                                 // scene data; multiplies every state's speed

    /// The controller's parameters, in order, with their defaults.
    std::vector<AnimatorControllerParameter> parameters();
    int parameterCount();
    int layerCount();

    float GetFloat(const std::string& name);
    void SetFloat(const std::string& name, float value);
    int GetInteger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    bool GetBool(const std::string& name);
    void SetBool(const std::string& name, bool value);
    /// Sets the trigger; it stays set until a transition that tests it fires or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    /// The clips playing on a layer: the current state's clip with weight 1, or none
    /// for a state without a clip.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex);
    /// Switches the layer to the state (its name or "Layer.State") at the next animation
    /// step, starting at `normalizedTime`.
    void Play(const std::string& stateName, int layerIndex = 0, float normalizedTime = 0.0f);

    /// This animator's behaviours of type T, by layer, state and order on the state.
    template <class T>
    std::vector<T*> GetBehaviours();

    /// The hash of a state name or path, as in AnimatorStateInfo.
    static int StringToHash(const std::string& text);

    static void Reflect(TypeBuilder<Animator>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationService;
    using Hook = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&, int);

    struct ParameterValue {
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };
    struct LayerPlayback {
        int state = 0;
        double normalizedTime = 0.0;
        bool entered = false;
        int requestedState = -1;  // from Play, switched to at the next step
        float requestedTime = 0.0f;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
    };

    /// One animation step of every layer.
    void Step(float deltaTime);
    void StepLayer(size_t layer, float deltaTime);
    void EnterPendingState(size_t layer);
    const AnimatorStateTransition* FiringTransition(size_t layer) const;
    bool Holds(const AnimatorStateTransition& transition, const LayerPlayback& playback,
               const AnimatorState& state) const;
    bool Holds(const AnimatorCondition& condition) const;
    /// The index of the condition's parameter among the values; -1 when it has none.
    int ParameterOf(const AnimatorCondition& condition) const;
    void ConsumeTriggers(const AnimatorStateTransition& transition);
    void SwitchTo(size_t layer, int state, float normalizedTime);
    void AdvanceTime(size_t layer, float deltaTime);
    void Notify(size_t layer, Hook hook, const char* what);

    /// Binds `runtimeAnimatorController` when it is not the bound one (or no longer fits
    /// it); false without a controller.
    bool EnsureSetUp();
    bool BoundMatches(const AnimatorController& controller) const;
    void SetUp();
    void RetireBehaviours();
    void SendEnabledNotice();

    /// A layer without states (a controller made in code) holds no state to play.
    bool Playable(size_t layer) const;
    const AnimatorState& CurrentState(size_t layer) const;
    AnimatorStateInfo StateInfo(size_t layer) const;
    bool ValidLayer(int layerIndex, const char* what);
    ParameterValue* FindValue(const std::string& name, AnimatorControllerParameterType kind);
    void WarnOnce(const std::string& key, const std::string& message);

    Ref<AnimatorController> bound_;
    std::vector<ParameterValue> values_;
    std::vector<LayerPlayback> layers_;
    /// Behaviours of an earlier set-up: dead already, freed at the next step (one of
    /// them may be the caller of the set-up).
    std::vector<std::unique_ptr<StateMachineBehaviour>> retired_;
    std::set<std::string> warned_;
    unsigned generation_ = 0;  // counts set-ups; a change ends the callbacks of the old one
    bool live_ = false;
    bool noticeSent_ = false;
    bool setUpAfresh_ = false;
};

template <class T>
std::vector<T*> Animator::GetBehaviours() {
    EnsureSetUp();
    std::vector<T*> found;
    for (const LayerPlayback& layer : layers_)
        for (const auto& state : layer.behaviours)
            for (const auto& behaviour : state)
                if (auto* typed = dynamic_cast<T*>(behaviour.get()); typed && behaviour->IsAlive())
                    found.push_back(typed);
    return found;
}
