/*
 * Maps a close code to a string literal, which the caller may keep and must not free. The switch
 * names each enumerator and has no default, so a compiler that warns about unhandled enumerators
 * can point out a new one.
 */
#include "platform/websocket/CloseCode.h"

namespace platform {

const char* CloseCodeName(CloseCode code) {
    switch (code) {
        case CloseCode::NotSet:
            return "NotSet";
        case CloseCode::Normal:
            return "Normal";
        case CloseCode::Away:
            return "Away";
        case CloseCode::ProtocolError:
            return "ProtocolError";
        case CloseCode::UnsupportedData:
            return "UnsupportedData";
        case CloseCode::Undefined:
            return "Undefined";
        case CloseCode::NoStatus:
            return "NoStatus";
        case CloseCode::Abnormal:
            return "Abnormal";
        case CloseCode::InvalidData:
            return "InvalidData";
        case CloseCode::PolicyViolation:
            return "PolicyViolation";
        case CloseCode::TooBig:
            return "TooBig";
        case CloseCode::MandatoryExtension:
            return "MandatoryExtension";
        case CloseCode::ServerError:
            return "ServerError";
        case CloseCode::TlsHandshakeFailure:
            return "TlsHandshakeFailure";
    }
    // Reached by values outside the enumerators: 4000 cast to CloseCode gives "Undefined", the
    // same text as 1004.
    return "Undefined";
}

}  // namespace platform
