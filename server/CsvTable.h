#pragma once
// A whole CSV file read into memory: the header row and the data rows, with quoted fields (embedded commas,
// doubled quotes) decoded. A row whose field count differs from the header's is kept; callers check it.

#include <string>
#include <vector>

#include "engine/Result.h"

namespace backend {

class CsvTable {
public:
    static engine::Result<CsvTable> Read(const std::string& path);
    static engine::Result<CsvTable> Parse(const std::string& text);

    const std::vector<std::string>& header() const { return header_; }
    const std::vector<std::vector<std::string>>& rows() const { return rows_; }
    // The index of the header column `name`, or -1.
    int Column(const std::string& name) const;

private:
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace backend
