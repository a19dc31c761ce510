#pragma once
// Forms that several server tests send: a valid outlet registration, and small edits of any form.

#include <algorithm>

#include "HttpsClient.h"

namespace server_tests {

// A valid outlet of sales2 in Bandung, without a photo.
inline Fields NewOutlet() {
    return {{"nama_outlet", "Toko Baru Jaya"},
            {"no_telp", "+62 812-3456-7890"},
            {"id_kode_outlet", "2"},
            {"id_user", "sales2"},
            {"provinsi", "Jawa Barat"},
            {"kota", "KOTA BANDUNG"},
            {"kecamatan", "COBLONG"},
            {"kelurahan", "DAGO"},
            {"nama_jalan", "Jl. Dago No. 1"},
            {"long", "107.6135"},
            {"lat", "-6.8865"}};
}

// `fields` with `name` set to `value`, added at the end when it is not there yet.
inline Fields With(Fields fields, const std::string& name, const std::string& value) {
    auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
    if (field == fields.end())
        fields.emplace_back(name, value);
    else
        field->second = value;
    return fields;
}

inline Fields Without(Fields fields, const std::string& name) {
    std::erase_if(fields, [&](const auto& field) { return field.first == name; });
    return fields;
}

}  // namespace server_tests
