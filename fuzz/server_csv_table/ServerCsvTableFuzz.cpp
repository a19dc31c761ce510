// A data-set file the back-end seeds its tables from. Properties: reading fails only with an error text;
// a table read writes out (every field quoted) as CSV that reads back to the same header and rows, and a
// column found by name is that name's first place in the header.

#include <cstddef>
#include <cstdint>
#include <string>

#include "CsvTable.h"
#include "FuzzCheck.h"

namespace {

std::string Row(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += '"';
        for (char c : fields[i]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += '"';
    }
    return out + "\r\n";
}

}  // namespace

FUZZ_INPUT(input) {
    std::string text(input);
    auto table = backend::CsvTable::Parse(text);
    if (!table) {
        FUZZ_CHECK(!table.error().empty());
        return;
    }
    std::string written = Row(table.value().header());
    for (const auto& row : table.value().rows()) written += Row(row);
    auto again = backend::CsvTable::Parse(written);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.value().header() == table.value().header());
    FUZZ_CHECK(again.value().rows() == table.value().rows());
    for (const std::string& name : table.value().header()) {
        int column = table.value().Column(name);
        FUZZ_CHECK(column >= 0 && table.value().header()[static_cast<size_t>(column)] == name);
        for (int i = 0; i < column; ++i) FUZZ_CHECK(table.value().header()[static_cast<size_t>(i)] != name);
    }
}
