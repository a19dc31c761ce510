#pragma once
// One entry of a regional list (province, city or regency, subdistrict, village).

#include <boost/describe/class.hpp>
#include <string>

namespace korvane::main {

struct BasicDatabase {
    std::string id;
    std::string name;
    friend bool operator==(const BasicDatabase&, const BasicDatabase&) = default;
};
BOOST_DESCRIBE_STRUCT(BasicDatabase, (), (id, name))

}  // namespace korvane::main
