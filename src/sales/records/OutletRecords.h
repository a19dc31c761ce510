#pragma once
// Outlets (the shops the sales staff serve) and their market categories.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

namespace korvane::main {

// The address is shown as nama_jalan, kelurahan, kecamatan, kota, provinsi. The back-end names the longitude
// key "long"; it reads into long_ and is written back as "long_".
struct DataPelkOutlet {
    int32_t number = 0;
    std::string id_outlet;
    std::string id_kode_outlet;  // the market category's id, copied into every order line
    std::string kode_outlet;
    std::string nama_outlet;
    std::string no_telp;
    std::string provinsi;
    std::string kota;
    std::string kecamatan;
    std::string kelurahan;
    std::string nama_jalan;
    std::string created_at;
    std::string id_user;
    std::string file_path_photo;
    std::string file_name_photo;
    std::string lat;
    std::string long_;
    friend bool operator==(const DataPelkOutlet&, const DataPelkOutlet&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkOutlet, (),
                      (number, id_outlet, id_kode_outlet, kode_outlet, nama_outlet, no_telp, provinsi, kota,
                       kecamatan, kelurahan, nama_jalan, created_at, id_user, file_path_photo,
                       file_name_photo, lat, long_))

struct DataPelkMarketCategory {
    int32_t number = 0;
    std::string id;  // sent as id_kode_outlet when an outlet is registered
    std::string created_at;
    std::string kode_outlet;
    friend bool operator==(const DataPelkMarketCategory&, const DataPelkMarketCategory&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkMarketCategory, (), (number, id, created_at, kode_outlet))

}  // namespace korvane::main
