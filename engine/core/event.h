#pragma once
// Multicast notification. Handlers run in the order they were added; a handler may add
// further handlers while the event is being raised (they run from the next raise on).
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::size_t;

    /// Starts with one handler that does nothing, so raising never meets an empty list.
    Event() { Add([](Args...) {}); }

    HandlerId Add(Handler handler) {
        handlers.push_back({nextId, std::move(handler)});
        return nextId++;
    }
    /// For class-wide events whose subscribers die before the event does.
    void Remove(HandlerId id) {
        for (auto& h : handlers)
            if (h.id == id) h.fn = nullptr;
    }
    void Invoke(Args... args) {
        const std::size_t count = handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            Handler fn = handlers[i].fn;  // copy: a handler may add to the list
            if (fn) fn(args...);
        }
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }
    std::size_t HandlerCount() const { return handlers.size(); }

private:
    struct Entry {
        HandlerId id;
        Handler fn;
    };
    std::vector<Entry> handlers;
    HandlerId nextId = 0;
};

}  // namespace engine
