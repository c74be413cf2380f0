#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimatorControllerLayer.h"
#include "platform/animation/AnimatorControllerParameter.h"
#include "platform/core/Asset.h"

/// A controller asset: the parameters and layered state machines that animators run.
/// Animators that name the same file share one asset (the store caches it by path);
/// each keeps its own parameter values, states and behaviour copies.
///
/// File format ("*.controller.json", read by AnimatorControllerReader):
///
///     {
///       "name": "Tray",                                  optional, else the file name
///       "parameters": [                                  in order; optional
///         {"name": "Call", "type": "Trigger"},           type: Float 1, Int 3, Bool 4,
///         {"name": "FillAmount", "type": 1, "default": 0.5}   Trigger 9 (number or name)
///       ],
///       "layers": [{                                     at least one
///         "name": "Base Layer",                          optional ("Base Layer", "Layer 2", …)
///         "defaultState": "Idle",                        optional, else the first state
///         "states": [{
///           "name": "Idle",
///           "clip": {"name": "TrayIdle", "length": 1.5, "loop": true},  optional; length in s
///           "speed": 1,                                  optional
///           "behaviours": [{"type": "Name.Space.Type", "<field>": <value>, …}]  registered
///                                                        behaviour types; "." or "::"
///         }],
///         "transitions": [{
///           "from": "Idle",                              a state or "Any State"
///           "to": "Open",
///           "conditions": [{"parameter": "Call", "mode": "If", "threshold": 0}],
///           "hasExitTime": true, "exitTime": 1,          optional; exitTime (only with
///                                                        hasExitTime) in passes of the clip
///           "duration": 0,                               accepted; switches are instant
///           "canTransitionToSelf": true                  Any State only
///         }]
///       }]
///     }
///
/// Condition modes: If (bool, trigger), IfNot (bool), Greater / Less (float, int),
/// Equals / NotEqual (int); also by number 1, 2, 3, 4, 6, 7. Behaviour fields are read
/// with the field codecs of scene files; asset references are paths. A transition needs
/// conditions or an exit time. Every problem of a file is reported with the file and the
/// JSON pointer of the value, and a file with problems gives no asset.
///
/// At run time (AnimationService, each animation step, per layer): transitions from Any
/// State are tried first, then the current state's, each list in file order; the first
/// that holds fires and resets the triggers its conditions use. An exit time counts
/// passes of the state's clip (a state without a clip counts one-second passes); below 1
/// on a looping clip it comes round on every pass.
class AnimatorController : public Asset {
public:
    explicit AnimatorController(std::string name = "") : Asset(std::move(name)) {}

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    /// The index of the parameter named `name`; -1 when there is none.
    int FindParameter(const std::string& parameterName) const;
};
