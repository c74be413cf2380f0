/*
 * Runs the two lists of a slider event, entries first and then listeners, passing both the
 * slider's new value through one guarded call path. The lists live in a shared data block, so
 * adding, removing or clearing through one handle shows in every copy of the event. The codec at
 * the end fills the entries from scene data, while listeners come in through AddListener alone.
 */
#include "platform/ui/SliderEvent.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/MethodInfo.h"

namespace {
// Confines a failure to one callback: a std::exception is logged with what was being called and
// the caller's loop goes on. Anything thrown that is not a std::exception still passes through.
template <class F>
void Guarded(const std::string& what, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("slider event: " + what + " failed: " + error.what());
    }
}
}  // namespace

SliderEvent::SliderEvent() : data_(std::make_shared<Data>()) {}

void SliderEvent::Invoke(float value) const {
    // Indexed by position on a held list: a callback may change or drop the list.
    std::shared_ptr<Data> data = data_;
    // The count is taken beforehand, so an entry added by a callback waits for the next Invoke.
    // The second test in the loop covers a list that shrinks meanwhile.
    const size_t entryCount = data->entries.size();
    for (size_t i = 0; i < entryCount && i < data->entries.size(); ++i) {
        // Copied, since a callback that adds entries may reallocate the vector and leave a
        // reference dangling.
        Entry entry = data->entries[i];
        if (!entry.target || !entry.method) continue;
        const EventArgument argument = entry.dynamic ? EventArgument(value) : entry.argument;
        Guarded(entry.target->name() + "." + entry.method->name,
                [&] { entry.method->invoke(*entry.target, argument); });
    }
    const size_t listenerCount = data->listeners.size();
    for (size_t i = 0; i < listenerCount && i < data->listeners.size(); ++i) {
        std::function<void(float)> callback = data->listeners[i].callback;
        Guarded("a run-time entry", [&] { callback(value); });
    }
}

void SliderEvent::AddEntry(Entry entry) { data_->entries.push_back(std::move(entry)); }

int SliderEvent::AddListener(std::function<void(float)> callback) {
    // Ids start at 1 and the counter is not reset by clearing, so an old id cannot remove a newer
    // listener.
    int id = data_->nextId++;
    data_->listeners.push_back({id, std::move(callback)});
    return id;
}

void SliderEvent::RemoveListener(int id) {
    std::erase_if(data_->listeners, [id](const Listener& listener) { return listener.id == id; });
}

void SliderEvent::RemoveAllListeners() { data_->listeners.clear(); }

void SliderEvent::Clear() {
    data_->entries.clear();
    data_->listeners.clear();
}

void FieldCodec<SliderEvent>::Read(const nlohmann::ordered_json& json, SliderEvent& out, LoadContext& context,
                                   const std::string& pointer) {
    if (!json.is_array()) return codec_detail::WrongType(context, pointer, "an array of entries", json);
    // Replaces the whole list, run-time listeners included; the type check above comes first, so a
    // value that is not an array leaves the list as it was.
    out.Clear();
    for (size_t i = 0; i < json.size(); ++i)
        if (auto binding = codec_detail::ReadBinding(context, json[i], codec_detail::Child(pointer, i), true))
            out.AddEntry({binding->target, binding->method, std::move(binding->argument), binding->dynamic});
}
