#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventArgument.h"
#include "platform/core/Ref.h"

struct MethodInfo;

/// An ordered list of callbacks: scene-data entries (a target, a bound method and at most
/// one fixed argument) followed by run-time entries added by code. The list is a shared
/// object: copying an EventList makes a second handle on the same list, so two fields can
/// hold one list and see each other's entries (SameListAs tells).
class EventList {
public:
    struct Entry {
        Ref<Object> target;
        const MethodInfo* method = nullptr;
        EventArgument argument;
    };

    EventList();

    /// Calls every scene-data entry, then every run-time entry, in order. An entry whose
    /// target was destroyed is skipped; one that throws is logged and the next one runs.
    void Invoke() const;

    void AddEntry(Entry entry);
    /// Appends a run-time entry; returns its id for RemoveListener.
    int AddListener(std::function<void()> callback);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void Clear();

    size_t EntryCount() const { return data_->entries.size(); }
    size_t ListenerCount() const { return data_->listeners.size(); }
    const std::vector<Entry>& Entries() const { return data_->entries; }
    bool SameListAs(const EventList& other) const { return data_ == other.data_; }

private:
    struct Listener {
        int id;
        std::function<void()> callback;
    };
    struct Data {
        std::vector<Entry> entries;
        std::vector<Listener> listeners;
        int nextId = 1;
    };
    std::shared_ptr<Data> data_;
};
