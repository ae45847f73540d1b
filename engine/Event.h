#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Guard.h"

// A list of listeners called in the order they were added. Invoke calls a copy of the list, so a
// listener may add or remove listeners (or destroy the widget that owns the event) while it runs; each
// listener is its own exception boundary.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Adds `listener` at the end of the list.
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Removes every listener.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // Calls every listener with `args`.
    void Invoke(Args... args) const {
        std::vector<Listener> copy = listeners_;
        for (const Listener& listener : copy) {
            if (listener) Guard("an event listener", [&] { listener(args...); });
        }
    }

private:
    std::vector<Listener> listeners_;
};
