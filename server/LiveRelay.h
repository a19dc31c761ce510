#pragma once
// How live messages reach the connections of other back-end instances. LiveServer delivers a relayed
// message to its own connections and hands it to Publish(); what the other instances published comes back
// through the subscriber, which LiveServer delivers to all of its connections.

#include <functional>
#include <string>

namespace backend {

class LiveRelay {
public:
    using Subscriber = std::function<void(std::string text)>;
    virtual ~LiveRelay() = default;
    // Must not block for long: it is called on an I/O thread.
    virtual void Publish(const std::string& text) = 0;
    // Called once, before Publish; the subscriber runs on a thread of the relay.
    virtual void Subscribe(Subscriber subscriber) = 0;
};

}  // namespace backend
