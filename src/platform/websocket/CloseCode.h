#pragma once
// The close status codes of the WebSocket protocol (RFC 6455, section 7.4), by name.

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace platform {

enum class CloseCode : uint16_t {
    NotSet = 0,  // no code known yet
    Normal = 1000,
    Away = 1001,
    ProtocolError = 1002,
    UnsupportedData = 1003,
    Undefined = 1004,
    NoStatus = 1005,  // the peer closed without giving a code
    Abnormal = 1006,  // the connection ended without a close handshake
    InvalidData = 1007,
    PolicyViolation = 1008,
    TooBig = 1009,
    MandatoryExtension = 1010,
    ServerError = 1011,
    TlsHandshakeFailure = 1015,
};
BOOST_DESCRIBE_ENUM(CloseCode, NotSet, Normal, Away, ProtocolError, UnsupportedData, Undefined, NoStatus,
                    Abnormal, InvalidData, PolicyViolation, TooBig, MandatoryExtension, ServerError,
                    TlsHandshakeFailure)

// "Normal", "Abnormal", ...; a number without a name (a peer may send any code from 3000 up) gives
// "Undefined".
const char* CloseCodeName(CloseCode code);

}  // namespace platform
