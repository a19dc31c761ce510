#pragma once
// One-field date records that the back-end's records inherit, so every record of a kind carries the same
// key. Each text is kept exactly as the back-end sent it ("yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd"); an empty
// text stands for a missing one. The suffix tells the language of the key: En English, Id Indonesian.

#include <string>

namespace korvane::main {

struct DateCreatedAtEn {
    std::string created_at;
    friend bool operator==(const DateCreatedAtEn&, const DateCreatedAtEn&) = default;
};

struct DateFromDateEn {
    std::string from_date;
    friend bool operator==(const DateFromDateEn&, const DateFromDateEn&) = default;
};

struct DateCreateAtEn {
    std::string create_at;
    friend bool operator==(const DateCreateAtEn&, const DateCreateAtEn&) = default;
};

// Its key order is the inherited create_at, then last_update.
struct DateCreateEnUpdateEn : DateCreateAtEn {
    std::string last_update;
    friend bool operator==(const DateCreateEnUpdateEn&, const DateCreateEnUpdateEn&) = default;
};

struct DateCreateAtId {
    std::string tgl_dibuat;
    friend bool operator==(const DateCreateAtId&, const DateCreateAtId&) = default;
};

// Its key order is the inherited tgl_dibuat, then last_update.
struct DateCreateIdUpdateEn : DateCreateAtId {
    std::string last_update;
    friend bool operator==(const DateCreateIdUpdateEn&, const DateCreateIdUpdateEn&) = default;
};

struct DateDateId {
    std::string tanggal;
    friend bool operator==(const DateDateId&, const DateDateId&) = default;
};

struct DatePaymentId {
    std::string tgl_pembelian;
    friend bool operator==(const DatePaymentId&, const DatePaymentId&) = default;
};

struct DateUploadEn {
    std::string upload_date;
    friend bool operator==(const DateUploadEn&, const DateUploadEn&) = default;
};

}  // namespace korvane::main
