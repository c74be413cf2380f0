#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventArgument.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

struct MethodInfo;

/// The value-changed list of a slider: scene-data entries, then run-time listeners that
/// receive the new value. A scene-data entry either calls its method with its fixed
/// argument, or (a dynamic entry: a method taking a float, bound without an argument)
/// passes the new value on. Like EventList it is a shared object: copies are handles on
/// one list.
class SliderEvent {
public:
    struct Entry {
        Ref<Object> target;
        const MethodInfo* method = nullptr;
        EventArgument argument;
        bool dynamic = false;
    };

    SliderEvent();

    /// Calls every scene-data entry, then every listener, in order. Entries whose target
    /// was destroyed are skipped; one that throws is logged and the next one runs.
    void Invoke(float value) const;

    void AddEntry(Entry entry);
    int AddListener(std::function<void(float)> callback);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void Clear();

    size_t EntryCount() const { return data_->entries.size(); }
    size_t ListenerCount() const { return data_->listeners.size(); }
    const std::vector<Entry>& Entries() const { return data_->entries; }
    bool SameListAs(const SliderEvent& other) const { return data_ == other.data_; }

private:
    struct Listener {
        int id;
        std::function<void(float)> callback;
    };
    struct Data {
        std::vector<Entry> entries;
        std::vector<Listener> listeners;
        int nextId = 1;
    };
    std::shared_ptr<Data> data_;
};

/// Scene data: an array of {"target", "method", "component"?, "arg"?} as for event lists.
/// Without "arg", a method taking no argument is called as it is and one taking a float
/// receives the slider's value.
template <>
struct FieldCodec<SliderEvent> {
    static void Read(const nlohmann::ordered_json& json, SliderEvent& out, LoadContext& context,
                     const std::string& pointer);
};
