#pragma once
#include <set>
#include <string>

class Component;

/// The scene faults one component has met: neighbours that its scenes are meant to
/// provide but did not. Each fault is written to the log once, naming the component;
/// the component then skips the step that needed the neighbour.
class SceneFaults {
public:
    /// Logs a warning the first time `fault` is reported by this component.
    void Report(const Component& reporter, const std::string& fault);

private:
    std::set<std::string> reported_;
};
