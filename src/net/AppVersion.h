#pragma once
// The latest published version of the application for one platform, as the back-end reports it.

#include <boost/describe/class.hpp>
#include <string>

namespace korvane::main {

struct AppVersion {
    std::string platform;
    std::string version;
    friend bool operator==(const AppVersion&, const AppVersion&) = default;
};
BOOST_DESCRIBE_STRUCT(AppVersion, (), (platform, version))

}  // namespace korvane::main
