/*
 * Plays the layered state machines of a bound controller, one Step at a time. Queries and setters
 * go through EnsureSetUp first, which rebuilds values, layers and behaviour copies when the wanted
 * controller is another one or has changed shape. A step takes a layer through a pending Play or
 * first entry, at most one transition, the advance of time and the update callbacks. Callbacks may
 * call back in and rebuild everything, so the stepping code compares generation_ around them and
 * stops when it has moved. Transitions read the shared values_ and clear the triggers they tested.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/animation/AnimationService.h"
#include "platform/animation/StateMachineBehaviourFactory.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"

namespace {
// Both kinds live in boolValue, which is why FindValue lets one be used as the other.
bool IsFlag(AnimatorControllerParameterType type) {
    return type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
}

// With exit time 0.75 on a looping clip, time 2.8 has the fraction 0.8 and is past the exit point,
// while 3.1 has 0.1 and waits until 3.75. Otherwise the total count of passes is compared, so exit
// time 2 is first reached at 2.0 and stays reached.
bool ExitTimeReached(float exitTime, double normalizedTime, bool loops) {
    // Below 1 on a looping clip the exit point comes round on every pass.
    if (loops && exitTime < 1.0f) return normalizedTime - std::floor(normalizedTime) >= exitTime;
    return normalizedTime >= exitTime;
}
}  // namespace

// Parameters

std::vector<AnimatorControllerParameter> Animator::parameters() {
    return EnsureSetUp() ? bound_->parameters : std::vector<AnimatorControllerParameter>{};
}

int Animator::parameterCount() { return EnsureSetUp() ? static_cast<int>(values_.size()) : 0; }

int Animator::layerCount() { return EnsureSetUp() ? static_cast<int>(layers_.size()) : 0; }

float Animator::GetFloat(const std::string& name) {
    ParameterValue* value = FindValue(name, AnimatorControllerParameterType::Float);
    return value ? value->floatValue : 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (ParameterValue* parameter = FindValue(name, AnimatorControllerParameterType::Float))
        parameter->floatValue = value;
}

int Animator::GetInteger(const std::string& name) {
    ParameterValue* value = FindValue(name, AnimatorControllerParameterType::Int);
    return value ? value->intValue : 0;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (ParameterValue* parameter = FindValue(name, AnimatorControllerParameterType::Int)) parameter->intValue = value;
}

bool Animator::GetBool(const std::string& name) {
    ParameterValue* value = FindValue(name, AnimatorControllerParameterType::Bool);
    return value && value->boolValue;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (ParameterValue* parameter = FindValue(name, AnimatorControllerParameterType::Bool))
        parameter->boolValue = value;
}

void Animator::SetTrigger(const std::string& name) {
    if (ParameterValue* parameter = FindValue(name, AnimatorControllerParameterType::Trigger))
        parameter->boolValue = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (ParameterValue* parameter = FindValue(name, AnimatorControllerParameterType::Trigger))
        parameter->boolValue = false;
}

// The lookup behind the getters and setters; null makes them answer 0 or false, or change nothing.
// The pointer leads into values_, which SetUp refills, so it must not be kept beyond the current
// access.
Animator::ParameterValue* Animator::FindValue(const std::string& name, AnimatorControllerParameterType kind) {
    if (!EnsureSetUp()) {
        // The bare parameter name is the key for all three failures here, so a name that fails in
        // two ways is logged once.
        WarnOnce(name, Describe(this) + ": no controller to hold the parameter \"" + name + "\"");
        return nullptr;
    }
    int index = bound_->FindParameter(name);
    if (index < 0) {
        WarnOnce(name, Describe(this) + ": the controller has no parameter \"" + name + "\"");
        return nullptr;
    }
    AnimatorControllerParameterType type = bound_->parameters[static_cast<size_t>(index)].type;
    // GetBool on a Trigger passes because both are flags; GetInteger on a Float is refused, with
    // no conversion.
    if (type != kind && !(IsFlag(type) && IsFlag(kind))) {
        WarnOnce(name, Describe(this) + ": the parameter \"" + name + "\" is of kind " + ParameterTypeName(type) +
                           ", not " + ParameterTypeName(kind));
        return nullptr;
    }
    // SetUp fills values_ in the order of the controller's parameters, so one index serves both
    // lists.
    return &values_[static_cast<size_t>(index)];
}

void Animator::WarnOnce(const std::string& key, const std::string& message) {
    // insert tells whether the key was new; repeats stay silent until SetUp clears the set.
    if (warned_.insert(key).second) Log::Warning(message);
}

// States

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) {
    // This check has to come first: it binds the controller, and CurrentState indexes without
    // checks of its own.
    if (!ValidLayer(layerIndex, "GetCurrentAnimatorClipInfo")) return {};
    const AnimatorState& state = CurrentState(static_cast<size_t>(layerIndex));
    if (!state.clip) return {};
    return {AnimatorClipInfo{*state.clip, 1.0f}};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) {
    if (!ValidLayer(layerIndex, "GetCurrentAnimatorStateInfo")) return {};
    return StateInfo(static_cast<size_t>(layerIndex));
}

// Records a request that EnterPendingState carries out. A second call before the next step
// replaces the first, while an unknown state name leaves an earlier request in place.
void Animator::Play(const std::string& stateName, int layerIndex, float normalizedTime) {
    if (!ValidLayer(layerIndex, "Play")) return;
    LayerPlayback& playback = layers_[static_cast<size_t>(layerIndex)];
    int state = bound_->layers[static_cast<size_t>(layerIndex)].FindState(stateName);
    if (state < 0) {
        // The prefix keeps this key apart from a parameter of the same name.
        WarnOnce("state " + stateName, Describe(this) + ": Play: layer " + std::to_string(layerIndex) +
                                           " has no state \"" + stateName + "\"");
        return;
    }
    playback.requestedState = state;
    playback.requestedTime = normalizedTime;
}

// Once this returns true, callers may index layers_ with the number and ask for the current state.
// Negative numbers, numbers past the end and layers without states are refused.
bool Animator::ValidLayer(int layerIndex, const char* what) {
    if (!EnsureSetUp()) {
        WarnOnce("", Describe(this) + ": " + what + ": no controller");
        return false;
    }
    if (layerIndex >= 0 && static_cast<size_t>(layerIndex) < layers_.size() &&
        Playable(static_cast<size_t>(layerIndex)))
        return true;
    // The key holds the layer alone, so different calls on the same bad layer log one warning
    // between them.
    WarnOnce("layer " + std::to_string(layerIndex),
             Describe(this) + ": " + what + ": no layer " + std::to_string(layerIndex) + " with states");
    return false;
}

// The layer must be Playable. In a layer without states the index is 0 but there is nothing at it.
const AnimatorState& Animator::CurrentState(size_t layer) const {
    return bound_->layers[layer].states[static_cast<size_t>(layers_[layer].state)];
}

AnimatorStateInfo Animator::StateInfo(size_t layer) const {
    const AnimatorState& state = CurrentState(layer);
    AnimatorStateInfo info;
    info.name = state.name;
    info.fullPath = state.fullPath;
    info.shortNameHash = state.shortNameHash;
    info.fullPathHash = state.fullPathHash;
    info.normalizedTime = static_cast<float>(layers_[layer].normalizedTime);
    info.length = state.length();
    info.speed = state.speed;
    info.loop = state.loops();
    return info;
}

// The multiplication wraps at 32 bits, and hashes above 2147483647 come back negative: "a" gives
// 3826002220, returned as -468965076. Reading bytes as unsigned keeps those above 127 from being
// sign-extended into the xor.
int Animator::StringToHash(const std::string& text) {
    uint32_t hash = 2166136261u;  // 32-bit FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash);
}

// The animation step

void Animator::Step(float deltaTime) {
    // Behaviours replaced by an earlier set-up had to outlive the callback that caused it; they
    // are freed before this step runs new ones.
    retired_.clear();
    if (!EnsureSetUp()) return;
    // Taken after EnsureSetUp, which may raise the counter itself. A later change means layers_
    // was rebuilt, so the loop ends.
    const unsigned generation = generation_;
    for (size_t layer = 0; layer < layers_.size() && generation == generation_; ++layer)
        if (Playable(layer)) StepLayer(layer, deltaTime);
}

bool Animator::Playable(size_t layer) const { return !bound_->layers[layer].states.empty(); }

// Entry comes first, so a state requested by Play can already be left in the same step.
// Transitions are tested before time moves, so they see the time the previous step ended with: a
// state that reaches its exit time now leaves at the next step.
void Animator::StepLayer(size_t layer, float deltaTime) {
    // A behaviour may set the animator up again (a new controller, a re-enable); what
    // follows then belongs to the new set-up's next step.
    const unsigned generation = generation_;
    EnterPendingState(layer);
    if (generation != generation_) return;
    if (const AnimatorStateTransition* transition = FiringTransition(layer)) {
        // Cleared before the switch, so a trigger that an exit or enter callback sets is kept for
        // a later transition.
        ConsumeTriggers(*transition);
        SwitchTo(layer, transition->destination, 0.0f);
        if (generation != generation_) return;
    }
    // Also runs for a state entered in this step, so its first OnStateUpdate already includes this
    // deltaTime.
    AdvanceTime(layer, deltaTime);
    Notify(layer, &StateMachineBehaviour::OnStateUpdate, "OnStateUpdate");
}

// A Play request wins over the first entry: if it comes before the first step, the default state
// gets neither enter nor exit callbacks.
void Animator::EnterPendingState(size_t layer) {
    LayerPlayback& playback = layers_[layer];
    if (playback.requestedState >= 0) {
        int state = playback.requestedState;
        // Cleared before the switch, so a Play made from one of its callbacks stays as a new
        // request for the next step.
        playback.requestedState = -1;
        SwitchTo(layer, state, playback.requestedTime);
    } else if (!playback.entered) {
        SwitchTo(layer, playback.state, 0.0f);
    }
}

const AnimatorStateTransition* Animator::FiringTransition(size_t layer) const {
    const AnimatorControllerLayer& data = bound_->layers[layer];
    const LayerPlayback& playback = layers_[layer];
    const AnimatorState& state = CurrentState(layer);
    for (const AnimatorStateTransition& transition : data.anyStateTransitions) {
        // Without this test a Bool condition that stays true would restart the state from Any
        // State at every step. The state's own transitions are not checked for it.
        bool toSelf = transition.destination == playback.state;
        if ((!toSelf || transition.canTransitionToSelf) && Holds(transition, playback, state)) return &transition;
    }
    for (const AnimatorStateTransition& transition : state.transitions)
        if (Holds(transition, playback, state)) return &transition;
    return nullptr;
}

bool Animator::Holds(const AnimatorStateTransition& transition, const LayerPlayback& playback,
                     const AnimatorState& state) const {
    // SetUp adds one behaviours entry per state, so this size is the number of states. It keeps
    // CurrentState in range when a controller made in code holds a wrong destination.
    if (transition.destination < 0 || static_cast<size_t>(transition.destination) >= playback.behaviours.size())
        return false;
    // Exit time and conditions must both hold. With no conditions all_of gives true, so the exit
    // time alone decides.
    if (transition.hasExitTime && !ExitTimeReached(transition.exitTime, playback.normalizedTime, state.loops()))
        return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const AnimatorCondition& condition) { return Holds(condition); });
}

int Animator::ParameterOf(const AnimatorCondition& condition) const {
    // Controllers read from files carry the index; ones built in code may name the parameter only.
    int index = condition.parameterIndex >= 0 ? condition.parameterIndex : bound_->FindParameter(condition.parameter);
    // An index that is set is used even if the name says otherwise. Out of range it becomes -1,
    // which fails the condition.
    return index >= 0 && static_cast<size_t>(index) < values_.size() ? index : -1;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const int index = ParameterOf(condition);
    // A condition without a parameter is false for every mode, IfNot included, and so blocks its
    // transition.
    if (index < 0) return false;
    const ParameterValue& value = values_[static_cast<size_t>(index)];
    const bool isInt = bound_->parameters[static_cast<size_t>(index)].type == AnimatorControllerParameterType::Int;
    // Lets Greater and Less serve both kinds: an Int of 3 counts as 3.0 and is greater than a
    // threshold of 2.5.
    const float number = isInt ? static_cast<float>(value.intValue) : value.floatValue;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value.boolValue;
        case AnimatorConditionMode::IfNot:
            return !value.boolValue;
        case AnimatorConditionMode::Greater:
            return number > condition.threshold;
        case AnimatorConditionMode::Less:
            return number < condition.threshold;
        case AnimatorConditionMode::Equals:
            // The cast cuts the threshold towards zero, so 2.7 is compared as 2.
            return value.intValue == static_cast<int>(condition.threshold);
        case AnimatorConditionMode::NotEqual:
            return value.intValue != static_cast<int>(condition.threshold);
    }
    return false;
}

// Clears the triggers tested by the transition that fired. Bools keep their value, and so do
// triggers that were tested by other transitions alone.
void Animator::ConsumeTriggers(const AnimatorStateTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = ParameterOf(condition);
        if (index < 0) continue;
        if (bound_->parameters[static_cast<size_t>(index)].type == AnimatorControllerParameterType::Trigger)
            values_[static_cast<size_t>(index)].boolValue = false;
    }
}

// OnStateExit still sees the old state and its time; the fields change after it, and OnStateEnter
// sees the new ones. Switching to the state already playing exits and enters it again.
void Animator::SwitchTo(size_t layer, int state, float normalizedTime) {
    const unsigned generation = generation_;
    if (layers_[layer].entered) {
        Notify(layer, &StateMachineBehaviour::OnStateExit, "OnStateExit");
        // The exit callback rebuilt the layers, so the state number belongs to the old set-up and
        // must not be stored in the new one.
        if (generation != generation_) return;
    }
    LayerPlayback& playback = layers_[layer];
    playback.state = state;
    playback.normalizedTime = normalizedTime;
    playback.entered = true;
    Notify(layer, &StateMachineBehaviour::OnStateEnter, "OnStateEnter");
}

void Animator::AdvanceTime(size_t layer, float deltaTime) {
    const AnimatorState& state = CurrentState(layer);
    LayerPlayback& playback = layers_[layer];
    // Time is counted in passes: deltaTime 0.5 at animator speed 2 and state speed 1 over a length
    // of 4 adds 0.25. Looping states count on, so 3.25 is a quarter into the fourth pass; others
    // stop at 1, or at 0 when running backwards.
    playback.normalizedTime += static_cast<double>(deltaTime) * speed * state.speed / state.length();
    if (!state.loops()) playback.normalizedTime = std::clamp(playback.normalizedTime, 0.0, 1.0);
}

void Animator::Notify(size_t layer, Hook hook, const char* what) {
    const unsigned generation = generation_;
    const AnimatorStateInfo info = StateInfo(layer);
    // A hook may rebuild layers_, so the loop walks a copy of the pointers. Old behaviours stay
    // allocated in retired_, and the generation test stops the loop before it calls them.
    std::vector<StateMachineBehaviour*> behaviours;
    for (const auto& behaviour : layers_[layer].behaviours[static_cast<size_t>(layers_[layer].state)])
        behaviours.push_back(behaviour.get());
    for (StateMachineBehaviour* behaviour : behaviours) {
        if (generation != generation_) return;
        if (!behaviour->IsAlive()) continue;
        const std::string call = behaviour->name() + "." + what;
        Runtime::Guard(this, call.c_str(), [&] { (behaviour->*hook)(*this, info, static_cast<int>(layer)); });
    }
}

// Set-up

void Animator::OnEnable() {
    // Set before SetUp, which sends the enabled notice itself when the animator is live. The call
    // further down serves an animator bound before it was enabled; noticeSent_ prevents a second
    // notice.
    live_ = true;
    if (setUpAfresh_)
        SetUp();
    else
        EnsureSetUp();
    SendEnabledNotice();
    if (Runtime* runtime = Runtime::Current()) runtime->Service<AnimationService>().Add(*this);
}

void Animator::OnDisable() {
    live_ = false;
    // The rebuild waits for the next OnEnable; until then parameters and states can still be read.
    setUpAfresh_ = true;
    if (Runtime* runtime = Runtime::Current())
        if (AnimationService* service = runtime->FindService<AnimationService>()) service->Remove(*this);
}

bool Animator::EnsureSetUp() {
    AnimatorController* wanted = runtimeAnimatorController.get();
    // Without a wanted controller, anything left from an old one counts as stale and is cleared;
    // an animator that never had one is left alone.
    bool stale = wanted ? wanted != bound_.get() || !BoundMatches(*wanted)
                        : bound_.get() || !values_.empty() || !layers_.empty();
    if (stale) SetUp();
    return static_cast<bool>(bound_);
}

/// A run-time controller may be edited after animators bound it; its shape must still fit.
bool Animator::BoundMatches(const AnimatorController& controller) const {
    // Compares counts, not contents: a renamed parameter or new default keeps the current values,
    // while an added state causes a full set-up.
    if (controller.parameters.size() != values_.size() || controller.layers.size() != layers_.size()) return false;
    for (size_t i = 0; i < layers_.size(); ++i)
        if (controller.layers[i].states.size() != layers_[i].behaviours.size()) return false;
    return true;
}

void Animator::SetUp() {
    // Must precede layers_.clear(), which would otherwise free a behaviour that may be running
    // right now.
    RetireBehaviours();
    ++generation_;
    values_.clear();
    layers_.clear();
    warned_.clear();
    noticeSent_ = false;
    setUpAfresh_ = false;
    bound_ = runtimeAnimatorController.get();
    if (!bound_) return;
    for (const AnimatorControllerParameter& parameter : bound_->parameters)
        values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    const StateMachineBehaviourFactory& factory = StateMachineBehaviourFactory::Global();
    for (const AnimatorControllerLayer& layer : bound_->layers) {
        LayerPlayback& playback = layers_.emplace_back();
        // A default of 5 among 3 states becomes 2, and a negative one 0. The inner max keeps the
        // range valid for a layer without states.
        playback.state = std::clamp(layer.defaultState, 0, std::max(0, static_cast<int>(layer.states.size()) - 1));
        for (const AnimatorState& state : layer.states) {
            // Added even for a state without behaviours, so that positions match the controller's
            // states.
            auto& copies = playback.behaviours.emplace_back();
            for (const auto& prototype : state.behaviours)
                if (auto copy = factory.Clone(*prototype)) copies.push_back(std::move(copy));
        }
    }
    // Comes last, when values and layers are complete, because the hooks may use the animator or
    // set it up again.
    if (live_) SendEnabledNotice();
}

void Animator::RetireBehaviours() {
    for (LayerPlayback& layer : layers_)
        for (auto& state : layer.behaviours)
            for (auto& behaviour : state) {
                Object::DestroyImmediate(behaviour.get());
                // The move leaves null pointers in the layers, so they must be cleared before
                // anything walks them again.
                retired_.push_back(std::move(behaviour));
            }
}

void Animator::SendEnabledNotice() {
    if (noticeSent_ || !bound_) return;
    // Set before the hooks run, so a nested call sends nothing twice. If a hook causes a new
    // set-up, that resets the flag and notifies its own copies.
    noticeSent_ = true;
    const unsigned generation = generation_;
    std::vector<StateMachineBehaviour*> behaviours;
    for (const LayerPlayback& layer : layers_)
        for (const auto& state : layer.behaviours)
            for (const auto& behaviour : state) behaviours.push_back(behaviour.get());
    for (StateMachineBehaviour* behaviour : behaviours) {
        if (generation != generation_) return;
        if (!behaviour->IsAlive()) continue;
        const std::string call = behaviour->name() + ".OnAnimatorEnabled";
        Runtime::Guard(this, call.c_str(), [&] { behaviour->OnAnimatorEnabled(*this); });
    }
}

void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .field("speed", &Animator::speed)
        .method("SetTrigger", &Animator::SetTrigger)
        .method("ResetTrigger", &Animator::ResetTrigger);
}
