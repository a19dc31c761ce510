#pragma once
// Sales orders as listed and tracked, and order lines as the application sends them.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "support/DateRecords.h"

namespace korvane::main {

// created_at is "yyyy-MM-dd HH:mm:ss"; the part after the first space is the time of day.
struct DataPelkOrderDetail : DateCreatedAtEn {
    // One order line. Money is whole rupiah.
    struct DataProduct {
        std::string kode_product;
        std::string nama_product;
        int32_t qty = 0;
        int64_t harga_per_pcs = 0;
        int64_t total_harga = 0;
        friend bool operator==(const DataProduct&, const DataProduct&) = default;
        BOOST_DESCRIBE_CLASS(DataProduct, (), (kode_product, nama_product, qty, harga_per_pcs, total_harga),
                             (), ())
    };

    std::string id_order;
    std::string sales;
    std::string id_outlet;
    std::string nama_outlet;
    std::string provinsi;
    std::string kota;
    std::string kecamatan;
    std::string kelurahan;
    std::vector<DataProduct> product;

    // The sum of the lines' totals; never recomputed from quantity and price.
    int64_t Total() const {
        int64_t total = 0;
        for (const DataProduct& line : product) total += line.total_harga;
        return total;
    }
    friend bool operator==(const DataPelkOrderDetail&, const DataPelkOrderDetail&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkOrderDetail, (DateCreatedAtEn),
                      (id_order, sales, id_outlet, nama_outlet, provinsi, kota, kecamatan, kelurahan,
                       product))

// An order's lines travel as one compact JSON array of these.
struct DataPelkOrderCreate {
    std::string kode_product;
    std::string id_kode_outlet;
    int32_t qty = 0;
    friend bool operator==(const DataPelkOrderCreate&, const DataPelkOrderCreate&) = default;
};
BOOST_DESCRIBE_STRUCT(DataPelkOrderCreate, (), (kode_product, id_kode_outlet, qty))

}  // namespace korvane::main
