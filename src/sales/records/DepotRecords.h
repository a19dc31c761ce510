#pragma once
// Depots, the products a depot offers, and the picked-products list kept between panels.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "support/DateRecords.h"

namespace korvane::main {

struct DataPelkDepo : DateCreatedAtEn {
    std::string id;
    std::string kode;
    std::string nama;
    std::string provinsi;
    std::string kota;
    std::string kecamatan;
    std::string kelurahan;
    std::string nama_jalan;
    friend bool operator==(const DataPelkDepo&, const DataPelkDepo&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkDepo, (DateCreatedAtEn),
                      (id, kode, nama, provinsi, kota, kecamatan, kelurahan, nama_jalan))

struct DataPelkDepoProduct {
    std::string kode_product;
    std::string nama_product;
    std::string id_kode_outlet;
    int64_t harga = 0;  // rupiah per piece
    int32_t stock = 0;  // a product with no stock cannot be picked
    friend bool operator==(const DataPelkDepoProduct&, const DataPelkDepoProduct&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkDepoProduct, (), (kode_product, nama_product, id_kode_outlet, harga, stock))

// The depot that serves an outlet (one record, despite the key's name) and the products the outlet can order.
struct DataPelkDepoAndProducts {
    DataPelkDepo list_depo;
    std::vector<DataPelkDepoProduct> product;
    friend bool operator==(const DataPelkDepoAndProducts&, const DataPelkDepoAndProducts&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkDepoAndProducts, (), (list_depo, product))

// Picked products in the order they were picked.
struct ListDataPelkProducts {
    std::vector<DataPelkDepoProduct> products;
    friend bool operator==(const ListDataPelkProducts&, const ListDataPelkProducts&) = default;
};
BOOST_DESCRIBE_STRUCT(ListDataPelkProducts, (), (products))

}  // namespace korvane::main
