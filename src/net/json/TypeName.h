#pragma once
// A record type's name for log lines, without namespaces: "ResponseDataArray<DataPelkOutlet>".

#include <string>
#include <string_view>

namespace net::json {

namespace detail {
// The type named in a compiler's function signature text, with namespace qualifiers removed.
std::string TypeFromSignature(std::string_view signature);
}  // namespace detail

template <class T>
std::string TypeName() {
    return detail::TypeFromSignature(__PRETTY_FUNCTION__);
}

}  // namespace net::json
