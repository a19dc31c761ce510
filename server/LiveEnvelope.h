#pragma once
// What the live channel does with one received text frame. Every frame must be a JSON object envelope with
// non-empty text `category` and `id_sender`, the sender being the user the connection was opened for.
// "maps.sales" carries a position in `data` (a JSON object, usually as JSON text inside the string) and is
// relayed to the other connections with `longitude`, `latitude` and `nama` copied to the top level, which is
// where receivers read them. Any other valid category (such as the "test" sent on open) is accepted and not
// relayed: nothing reads it, and relaying unknown payloads would only widen what one client can push to all.

#include <string>
#include <string_view>

namespace backend {

enum class LiveAction { Drop, Keep, Relay };

struct LiveDecision {
    LiveAction action = LiveAction::Drop;
    std::string reason;    // why a frame is dropped; never quotes the frame
    std::string category;  // of a kept or relayed frame
    std::string relayed;   // the text sent to the other connections
};

class LiveEnvelope {
public:
    static constexpr size_t kMaxIdLength = 64;

    static LiveDecision Inspect(std::string_view frame, std::string_view connectionId);
    // The `id` of an upgrade request target ("/?id=USER"), or an error text when it is missing, empty,
    // longer than kMaxIdLength or holds a space or a control character.
    static std::string IdFromTarget(std::string_view target, std::string& error);
};

}  // namespace backend
