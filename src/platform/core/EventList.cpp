/*
 * Keeps entries and listeners in one shared block and calls them through a guard that logs a
 * std::exception and goes on to the next. Listener ids count up from 1, and clearing the list does
 * not restart them, so an old id does not match a newer listener.
 */
#include "platform/core/EventList.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/MethodInfo.h"

EventList::EventList() : data_(std::make_shared<Data>()) {}

namespace {
template <class F>
void Guarded(const std::string& what, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("event list: " + what + " failed: " + error.what());
    }
}
}  // namespace

void EventList::Invoke() const {
    // Hold the list alive and index by position: a callback may add entries, clear the list
    // or drop the last handle on it.
    std::shared_ptr<Data> data = data_;
    // The fixed count leaves entries added by a callback for the next Invoke. The second test
    // covers shrinking: if the first of 3 entries clears the list, i is 1, the size 0, and the
    // loop ends.
    const size_t entryCount = data->entries.size();
    for (size_t i = 0; i < entryCount && i < data->entries.size(); ++i) {
        // Copied, because an added entry can reallocate the vector and leave a reference dangling.
        Entry entry = data->entries[i];
        if (!entry.target || !entry.method) continue;
        Guarded(entry.target->name() + "." + entry.method->name,
                [&] { entry.method->invoke(*entry.target, entry.argument); });
    }
    // Counted only now, so listeners that the entries above added still run in this pass.
    const size_t listenerCount = data->listeners.size();
    for (size_t i = 0; i < listenerCount && i < data->listeners.size(); ++i) {
        // The copy keeps the function alive while it runs, even if it removes itself.
        std::function<void()> callback = data->listeners[i].callback;
        Guarded("a run-time entry", callback);
    }
}

void EventList::AddEntry(Entry entry) { data_->entries.push_back(std::move(entry)); }

int EventList::AddListener(std::function<void()> callback) {
    int id = data_->nextId++;
    data_->listeners.push_back({id, std::move(callback)});
    return id;
}

void EventList::RemoveListener(int id) {
    auto& listeners = data_->listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [id](const Listener& l) { return l.id == id; }),
                    listeners.end());
}

void EventList::RemoveAllListeners() { data_->listeners.clear(); }

void EventList::Clear() {
    data_->entries.clear();
    data_->listeners.clear();
}
