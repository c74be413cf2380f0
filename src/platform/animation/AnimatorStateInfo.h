#pragma once
#include <string>

/// What a layer is playing: the current state, its clip's length and how far it is.
/// `normalizedTime` counts passes of the clip (1.5 is halfway through the second loop);
/// a clip that does not loop stops at 1.
struct AnimatorStateInfo {
    std::string name;      // "Open"
    std::string fullPath;  // "Base Layer.Open"
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    /// True for the state's name or its full path "Layer.State".
    bool IsName(const std::string& stateName) const {
        return !name.empty() && (stateName == name || stateName == fullPath);
    }
};
