/*
 * Turns a close code into its name through the enum's Boost.Describe data.
 */
#include "platform/websocket/CloseCode.h"

#include <boost/describe/enum_to_string.hpp>

namespace platform {

const char* CloseCodeName(CloseCode code) { return boost::describe::enum_to_string(code, "Undefined"); }

}  // namespace platform
