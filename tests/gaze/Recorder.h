#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

/// A target for the event-list entries of scene files: Note(text) writes the text down,
/// so a test reads which scene-data entries ran, in order.
class Recorder : public Component {
public:
    void Note(std::string text) { notes_.push_back(std::move(text)); }
    /// The notes since the last call.
    std::vector<std::string> take() { return std::exchange(notes_, {}); }

    static void Reflect(TypeBuilder<Recorder>& type) { type.method("Note", &Recorder::Note); }
    static void Register() { TypeRegistry::Global().Add<Recorder, Component>("Recorder"); }

private:
    std::vector<std::string> notes_;
};

/// A scene-data entry that notes `text` on the recorder object "Notes".
inline std::string NoteEntry(const std::string& text) {
    return R"({"target": "Notes", "method": "Note", "arg": ")" + text + R"("})";
}
