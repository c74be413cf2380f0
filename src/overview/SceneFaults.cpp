/*
 * Logs a fault text on its first insertion into the component's set and drops repeats.
 */
#include "overview/SceneFaults.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

void SceneFaults::Report(const Component& reporter, const std::string& fault) {
    if (!reported_.insert(fault).second) return;
    Log::Warning(Component::Describe(&reporter) + ": " + fault);
}
