/*
 * Holds one location as the back-end lists it, with the base's date fields beside its own
 * coordinates, ids and names, and describes them once so that generic code can walk them by key.
 */
#pragma once
// A location of the back-end's location list. No current screen requests or shows it.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

#include "support/DateRecords.h"

namespace korvane::main {

struct DataLocation : DateFromDateEn {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    int32_t id = 0;
    int32_t id_titik_lokasi = 0;
    int32_t id_patroli_rute = 0;
    int32_t id_block_cluster = 0;
    std::string no_telp;
    std::string username;
    std::string nama_lokasi;
    std::string sub_part;
    std::string nama_block_cluster;
    friend bool operator==(const DataLocation&, const DataLocation&) = default;
};
// A new field has to be added here too: operator== would compare it, but code that walks the
// description would not see it.
BOOST_DESCRIBE_STRUCT(DataLocation, (DateFromDateEn),
                      (latitude, longitude, altitude, id, id_titik_lokasi, id_patroli_rute, id_block_cluster,
                       no_telp, username, nama_lokasi, sub_part, nama_block_cluster))

}  // namespace korvane::main
