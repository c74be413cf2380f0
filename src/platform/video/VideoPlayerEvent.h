#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Runtime.h"

/// A list of handlers that a video player raises (frame ready, loop point, prepared).
/// Handlers run in the order added; one that throws is logged and the rest still run.
/// Handlers added or removed while the event is raised count from its next raise.
template <class... Args>
class VideoPlayerEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; the id removes it again.
    int Add(Handler handler) {
        handlers_.push_back({nextId_, std::make_shared<Handler>(std::move(handler))});
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
    }
    void Clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

    /// Calls every handler; failures are logged against `owner`.
    void Raise(const Component* owner, Args... args) const {
        const std::vector<Entry> handlers = handlers_;
        for (const Entry& entry : handlers) Runtime::Guard(owner, "a video event handler", [&] { (*entry.handler)(args...); });
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};
