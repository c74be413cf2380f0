/*
 * Reads the stored choice once at start and writes new choices straight to the settings, so a
 * choice made through setMode reaches NowMode only at a later Start.
 */
#include "camera/VRModeSelect.h"

#include <utility>

#include "platform/core/TypeBuilder.h"
#include "platform/settings/Settings.h"

void VRModeSelect::Start() { NowMode = Settings::Current().GetString(kModeKey); }

void VRModeSelect::setMode(std::string str) {
    Settings& settings = Settings::Current();
    settings.SetString(kModeKey, std::move(str));
    settings.Save();
}

void VRModeSelect::Reflect(TypeBuilder<VRModeSelect>& type) {
    type.field("NowMode", &VRModeSelect::NowMode).method("setMode", &VRModeSelect::setMode);
}
