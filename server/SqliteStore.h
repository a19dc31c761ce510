#pragma once
// The embedded store: one SQLite file in WAL mode, so that read-only connections read beside the writer.

#include <memory>
#include <string>

#include "Store.h"
#include "engine/Result.h"

namespace backend {

class SqliteStore {
public:
    // The writer creates the file when it is missing; open it before any reader.
    static engine::Result<std::unique_ptr<StoreConnection>> Open(const std::string& path, bool readOnly);
};

}  // namespace backend
