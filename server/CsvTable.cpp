/*
 * Parses CSV text with libcsv, which reports fields and row ends through callbacks. These fill a
 * Collector, and Parse then splits off its first row as the header. Read loads the file, hands it
 * to Parse and puts the path in front of any error.
 */
#include "CsvTable.h"

#include <csv.h>

#include <fstream>
#include <sstream>

namespace backend {

namespace {

// `row` gathers the fields of the current line until OnRowEnd moves it into `rows`.
struct Collector {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
};

void OnField(void* field, size_t size, void* data) {
    static_cast<Collector*>(data)->row.emplace_back(static_cast<const char*>(field), size);
}

void OnRowEnd(int, void* data) {
    auto* collector = static_cast<Collector*>(data);
    collector->rows.push_back(std::move(collector->row));
    // A moved-from vector has no specified contents, so it is emptied before the next field
    // arrives.
    collector->row.clear();
}

}  // namespace

engine::Result<CsvTable> CsvTable::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{"cannot open " + path};
    std::ostringstream text;
    text << in.rdbuf();
    auto table = Parse(text.str());
    if (!table) return engine::Error{path + ": " + table.error()};
    return table;
}

engine::Result<CsvTable> CsvTable::Parse(const std::string& text) {
    csv_parser parser;
    // The strict flags turn misplaced quotes, and a quoted field still open at the end, into
    // errors.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return engine::Error{"cannot start the CSV parser"};
    Collector collector;
    size_t parsed = csv_parse(&parser, text.data(), text.size(), OnField, OnRowEnd, &collector);
    // csv_fini runs only if all the text was consumed. It also delivers the last row when the text
    // has no final newline.
    bool failed = parsed != text.size() || csv_fini(&parser, OnField, OnRowEnd, &collector) != 0;
    std::string error = failed ? std::string("malformed CSV: ") + csv_strerror(csv_error(&parser)) : "";
    csv_free(&parser);
    if (failed) return engine::Error{error};
    CsvTable table;
    if (collector.rows.empty()) return engine::Error{"no header row"};
    table.header_ = std::move(collector.rows.front());
    collector.rows.erase(collector.rows.begin());
    table.rows_ = std::move(collector.rows);
    return table;
}

int CsvTable::Column(const std::string& name) const {
    for (size_t i = 0; i < header_.size(); ++i)
        if (header_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace backend
