#pragma once
// The back-end's product rows of a depot and its inventory rows. Part of the record set; no operation
// exchanges them at present.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::main {

struct DataPelkProduct {
    int32_t number = 0;
    int32_t qty = 0;
    std::string id_inventory;
    std::string kode_list_depo;
    std::string kode_product;
    std::string sales;
    std::string last_update;
    std::string nama_list_depo;
    std::string provinsi;
    std::string kota;
    std::string nama_product;
    friend bool operator==(const DataPelkProduct&, const DataPelkProduct&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkProduct, (),
                      (number, qty, id_inventory, kode_list_depo, kode_product, sales, last_update,
                       nama_list_depo, provinsi, kota, nama_product))

struct ListDataPelkProduct {
    std::vector<DataPelkProduct> products;
    friend bool operator==(const ListDataPelkProduct&, const ListDataPelkProduct&) = default;
};
BOOST_DESCRIBE_STRUCT(ListDataPelkProduct, (), (products))

struct DataPelkInventory {
    int32_t stock = 0;
    std::string kode_list_depo;
    std::string kode_product;
    std::string sales;
    std::string nama_list_depo;
    std::string provinsi;
    std::string kota;
    std::string nama_product;
    std::string harga;  // the back-end sends this price as text
    friend bool operator==(const DataPelkInventory&, const DataPelkInventory&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkInventory, (),
                      (stock, kode_list_depo, kode_product, sales, nama_list_depo, provinsi, kota,
                       nama_product, harga))

}  // namespace korvane::main
