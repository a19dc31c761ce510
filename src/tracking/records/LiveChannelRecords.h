#pragma once
// Field-tracking records: the live channel's message envelope and its payloads, the stored paths the
// back-end lists, and the back-end's locations. Field names are the JSON keys; each record's field list is
// described once for the reader and the writer (net/json).
//
// This file: every live-channel message in both directions is one DataWSBase; for "maps.sales" its `data`
// holds the JSON text of a DataWSMaps (an object inside a string).

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

namespace korvane::main {

struct DataWSBase {
    std::string token;  // never set by this application; written as ""
    std::string category;
    std::string target;
    std::string id_sender;
    std::string data;
    friend bool operator==(const DataWSBase&, const DataWSBase&) = default;
};
BOOST_DESCRIBE_STRUCT(DataWSBase, (), (token, category, target, id_sender, data))

struct DataWSMaps {
    double longitude = 0;
    double latitude = 0;
    double altitude = 0;
    std::string date;  // "yyyy-MM-dd HH:mm:ss", local time of sending
    std::string nama;
    std::string username;
    friend bool operator==(const DataWSMaps&, const DataWSMaps&) = default;
};
BOOST_DESCRIBE_STRUCT(DataWSMaps, (), (longitude, latitude, altitude, date, nama, username))

// No screen sends or reads it at present.
struct DataWSSalesOrder {
    int32_t qty = 0;
    int32_t number = 0;
    int64_t harga_per_pcs = 0;
    int64_t total_harga = 0;
    std::string id_order;
    std::string username_sales;
    std::string created_at;
    std::string kode_barang;
    std::string nama_barang;
    std::string nama_sales;
    std::string nama_outlet;
    friend bool operator==(const DataWSSalesOrder&, const DataWSSalesOrder&) = default;
};
BOOST_DESCRIBE_STRUCT(DataWSSalesOrder, (),
                      (qty, number, harga_per_pcs, total_harga, id_order, username_sales, created_at,
                       kode_barang, nama_barang, nama_sales, nama_outlet))

}  // namespace korvane::main
