#pragma once
// One-field date records that the back-end's records inherit, so every record of a kind carries the same
// key. Each text is kept exactly as the back-end sent it ("yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd"); an empty
// text stands for a missing one. The suffix tells the language of the key: En English, Id Indonesian.
// The field lists are described so that the JSON mapping writes the inherited key first.

#include <boost/describe/class.hpp>
#include <string>

namespace korvane::main {

struct DateCreatedAtEn {
    std::string created_at;
    friend bool operator==(const DateCreatedAtEn&, const DateCreatedAtEn&) = default;
};
BOOST_DESCRIBE_STRUCT(DateCreatedAtEn, (), (created_at))

struct DateFromDateEn {
    std::string from_date;
    friend bool operator==(const DateFromDateEn&, const DateFromDateEn&) = default;
};
BOOST_DESCRIBE_STRUCT(DateFromDateEn, (), (from_date))

struct DateCreateAtEn {
    std::string create_at;
    friend bool operator==(const DateCreateAtEn&, const DateCreateAtEn&) = default;
};
BOOST_DESCRIBE_STRUCT(DateCreateAtEn, (), (create_at))

// Its key order is the inherited create_at, then last_update.
struct DateCreateEnUpdateEn : DateCreateAtEn {
    std::string last_update;
    friend bool operator==(const DateCreateEnUpdateEn&, const DateCreateEnUpdateEn&) = default;
};
BOOST_DESCRIBE_STRUCT(DateCreateEnUpdateEn, (DateCreateAtEn), (last_update))

struct DateCreateAtId {
    std::string tgl_dibuat;
    friend bool operator==(const DateCreateAtId&, const DateCreateAtId&) = default;
};
BOOST_DESCRIBE_STRUCT(DateCreateAtId, (), (tgl_dibuat))

// Its key order is the inherited tgl_dibuat, then last_update.
struct DateCreateIdUpdateEn : DateCreateAtId {
    std::string last_update;
    friend bool operator==(const DateCreateIdUpdateEn&, const DateCreateIdUpdateEn&) = default;
};
BOOST_DESCRIBE_STRUCT(DateCreateIdUpdateEn, (DateCreateAtId), (last_update))

struct DateDateId {
    std::string tanggal;
    friend bool operator==(const DateDateId&, const DateDateId&) = default;
};
BOOST_DESCRIBE_STRUCT(DateDateId, (), (tanggal))

struct DatePaymentId {
    std::string tgl_pembelian;
    friend bool operator==(const DatePaymentId&, const DatePaymentId&) = default;
};
BOOST_DESCRIBE_STRUCT(DatePaymentId, (), (tgl_pembelian))

struct DateUploadEn {
    std::string upload_date;
    friend bool operator==(const DateUploadEn&, const DateUploadEn&) = default;
};
BOOST_DESCRIBE_STRUCT(DateUploadEn, (), (upload_date))

}  // namespace korvane::main
