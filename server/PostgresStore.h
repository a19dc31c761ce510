#pragma once
// The shared store: a PostgreSQL server, through libpq, that several back-end instances use at once.

#include <memory>
#include <string>

#include "Store.h"
#include "engine/Result.h"

namespace backend {

class PostgresStore {
public:
    // `url` is a libpq connection URI, "postgresql://USER@HOST:PORT/DATABASE?...".
    static engine::Result<std::unique_ptr<StoreConnection>> Open(const std::string& url);
    // "?" parameters as "$1", "$2"...; a "?" inside a quoted literal or name stays.
    static std::string NumberedParameters(std::string_view sql);
};

}  // namespace backend
