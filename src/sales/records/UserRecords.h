#pragma once
// Sales records: the plain records in which the back-end's users, outlets, depots, products and orders
// arrive, new order lines leave, and screens hand records to each other as JSON texts. Field names are the
// back-end's JSON keys; the field lists are described once after each record and serve both the reader and
// the writer (net/json). Texts default to "", numbers to 0.
//
// This file: the signed-in user's profile, the `data` of the sign-in answer.

#include <boost/describe/class.hpp>
#include <string>

namespace korvane::main {

struct DataPelkUser {
    std::string nama;
    std::string alamat;
    std::string no_telp;
    std::string username;
    std::string first_join;
    std::string file_path_photo;
    std::string file_name_photo;
    std::string role_name;  // "sales", "supervisor" or "karyawan" map to account types
    std::string role_id;
    std::string id_user;
    std::string kode_list_depo;
    std::string session_token;  // "" from a back-end that issues none
    friend bool operator==(const DataPelkUser&, const DataPelkUser&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkUser, (),
                      (nama, alamat, no_telp, username, first_join, file_path_photo, file_name_photo,
                       role_name, role_id, id_user, kode_list_depo, session_token))

}  // namespace korvane::main
