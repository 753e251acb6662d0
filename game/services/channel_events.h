// BoolEvent and StringEvent: named event channels shared by name (loading indicator, message notice).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Corvane {

/// A named channel of values of T. Get(name) gives the one channel of that name, made on first use and
/// kept for the run. Main thread only.
template <typename T>
class ChannelEvent {
public:
    static ChannelEvent& Get(std::string_view name);
    explicit ChannelEvent(std::string channelName) : name(std::move(channelName)) {}

    void Raise(const T& value) {
        last = value;
        ++raised;
        subscribers.Invoke(value);
    }
    uint64_t Subscribe(std::function<void(const T&)> callback) {
        return subscribers.Add(std::move(callback));
    }
    void Unsubscribe(uint64_t id) { subscribers.Remove(id); }
    const std::string& Name() const { return name; }
    const T& Last() const { return last; }
    int RaisedCount() const { return raised; }

private:
    std::string name;
    engine::Event<const T&> subscribers;
    T last{};
    int raised = 0;
};

using BoolEvent = ChannelEvent<bool>;
using StringEvent = ChannelEvent<std::string>;

}  // namespace Corvane
