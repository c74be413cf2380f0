#pragma once
#include <string>

#include "platform/core/Component.h"

/// Keeps the user's viewing-mode choice in the stored settings under "VRMode". "VR" is
/// the head-mounted mode; any other value, and a missing key, the hand-held mode.
/// Scene data binds setMode.
class VRModeSelect : public Component {
public:
    static constexpr const char* kModeKey = "VRMode";
    static constexpr const char* kHeadMounted = "VR";

    /// The stored choice, read before the first frame ("" when none was stored).
    std::string NowMode;

    /// Stores `str` under "VRMode" and asks the store to persist it soon. `NowMode` keeps
    /// the value read at start.
    void setMode(std::string str);

    static void Reflect(TypeBuilder<VRModeSelect>& type);

protected:
    void Start() override;
};
