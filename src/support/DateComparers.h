#pragma once
// Orderings of the date records by their date text, ascending. The texts are written most significant part
// first with fixed widths, so comparing them as text orders them in time without parsing. The comparison
// ignores ASCII case; an empty (missing) text orders before any other; equal texts compare equal.
//
// Compare(x, y) answers <0, 0 or >0; the call operator is the matching "less than", for std::sort and the
// ordered containers.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "support/DateRecords.h"

namespace korvane::main {

namespace detail {

// Folds to upper case, so characters between 'Z' and 'a' order as an ordinal case-blind comparison does.
constexpr unsigned char FoldCase(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

constexpr int CompareIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldCase(a[i]);
        const unsigned char y = FoldCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

template <class Record, std::string Record::*Field>
struct DateFieldComparer {
    int Compare(const Record& x, const Record& y) const { return CompareIgnoreCase(x.*Field, y.*Field); }
    bool operator()(const Record& x, const Record& y) const { return Compare(x, y) < 0; }
};

}  // namespace detail

struct ComparerDateCreateAtEn : detail::DateFieldComparer<DateCreateAtEn, &DateCreateAtEn::create_at> {};
struct ComparerDateCreateAtId : detail::DateFieldComparer<DateCreateAtId, &DateCreateAtId::tgl_dibuat> {};
struct ComparerDateDateId : detail::DateFieldComparer<DateDateId, &DateDateId::tanggal> {};
struct ComparerDateFromDateEn : detail::DateFieldComparer<DateFromDateEn, &DateFromDateEn::from_date> {};
struct ComparerDatePaymentId : detail::DateFieldComparer<DatePaymentId, &DatePaymentId::tgl_pembelian> {};

}  // namespace korvane::main
