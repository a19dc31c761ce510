#pragma once
// How an outlet row becomes the outlet record of the answers, shared by the list and by registration.

#include <string>

#include "Envelope.h"
#include "Statement.h"

namespace backend {

class OutletRecord {
public:
    // Select this, then "FROM outlet o JOIN market_category c ON c.id = o.category_id ...".
    static constexpr const char* kColumns =
        "o.id_outlet, o.category_id, c.kode_outlet, o.nama_outlet, o.no_telp, o.provinsi, o.kota, "
        "o.kecamatan, "
        "o.kelurahan, o.nama_jalan, o.created_at, o.id_user, o.file_path_photo, o.file_name_photo, o.lat, "
        "o.long";

    static Json From(const Statement& row, int number) {
        Json outlet;
        outlet["number"] = number;
        outlet["id_outlet"] = row.Text(0);
        outlet["id_kode_outlet"] = std::to_string(row.Integer(1));
        outlet["kode_outlet"] = row.Text(2);
        outlet["nama_outlet"] = row.Text(3);
        outlet["no_telp"] = row.Text(4);
        outlet["provinsi"] = row.Text(5);
        outlet["kota"] = row.Text(6);
        outlet["kecamatan"] = row.Text(7);
        outlet["kelurahan"] = row.Text(8);
        outlet["nama_jalan"] = row.Text(9);
        outlet["created_at"] = row.Text(10);
        outlet["id_user"] = row.Text(11);
        outlet["file_path_photo"] = row.Text(12);
        outlet["file_name_photo"] = row.Text(13);
        outlet["lat"] = row.Text(14);
        outlet["long"] = row.Text(15);  // the wire name; the client maps it onto its own field
        return outlet;
    }
};

}  // namespace backend
