#pragma once
// The user agreement as the back-end reports it for one resident account.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

namespace korvane::main {

struct DataUserAgreement {
    std::string id_warga;
    std::string nama_warga;
    std::string file_url;          // address of the agreement document
    uint8_t status_agreement = 0;  // 1: accepted
    friend bool operator==(const DataUserAgreement&, const DataUserAgreement&) = default;
};
BOOST_DESCRIBE_STRUCT(DataUserAgreement, (), (id_warga, nama_warga, file_url, status_agreement))

}  // namespace korvane::main
