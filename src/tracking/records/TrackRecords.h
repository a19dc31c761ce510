#pragma once
// A stored path as the track-history answer lists it; `log` carries the uploaded path file.

#include <boost/describe/class.hpp>
#include <string>

namespace korvane::main {

struct DataWSSalesLogs {
    std::string start_date;
    std::string end_date;
    std::string username;
    std::string log;
    std::string id_order;
    std::string nama_sales;
    friend bool operator==(const DataWSSalesLogs&, const DataWSSalesLogs&) = default;
};
BOOST_DESCRIBE_STRUCT(DataWSSalesLogs, (), (start_date, end_date, username, log, id_order, nama_sales))

}  // namespace korvane::main
