#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The listeners of one control event (a click, a value change). Listeners may add or
// remove listeners while the event runs; every listener present when it fired still runs.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
