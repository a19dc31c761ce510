#pragma once
// The "product" field of a new order: a JSON array of {kode_product, id_kode_outlet, qty}.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace backend {

struct OrderLine {
    std::string code;
    std::string category;
    int64_t quantity = 0;
};

// At least one line, no product twice, quantities within bounds. The error is for the user.
engine::Result<std::vector<OrderLine>> ParseOrderLines(const std::string& text);

}  // namespace backend
