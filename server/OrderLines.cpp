/*
 * Turns the JSON text of an order's products into OrderLine values, or into an error text at the
 * first rule a line breaks. The caller gets either the whole list, in input order, or no lines.
 * Nothing here touches the database; whether a product exists or is in stock is for the caller to
 * check.
 */
#include "OrderLines.h"

#include <set>

#include "Envelope.h"

namespace backend {

namespace {

constexpr size_t kMaxLines = 100;
constexpr int64_t kMaxQuantity = 1000000;

}  // namespace

engine::Result<std::vector<OrderLine>> ParseOrderLines(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value instead of a throw.
    Json lines = Json::parse(text, nullptr, false);
    if (lines.is_discarded() || !lines.is_array())
        return engine::Error{"The field 'product' is not a JSON array"};
    if (lines.empty()) return engine::Error{"The order has no products"};
    if (lines.size() > kMaxLines)
        return engine::Error{"The order has more than " + std::to_string(kMaxLines) + " products"};
    std::vector<OrderLine> out;
    std::set<std::string> seen;
    for (const Json& item : lines) {
        if (!item.is_object()) return engine::Error{"Every product line must be a JSON object"};
        auto code = item.find("kode_product");
        if (code == item.end() || !code->is_string() || code->get<std::string>().empty() ||
            code->get<std::string>().size() > 64)
            return engine::Error{"A product line has no valid 'kode_product'"};
        OrderLine line{code->get<std::string>(), "", 0};
        auto category = item.find("id_kode_outlet");
        if (category != item.end()) {
            // The text "3" and the number 3 both become "3". A missing field leaves the category
            // empty, which OrderOperations::Create takes as nothing to compare.
            if (category->is_string())
                line.category = category->get<std::string>();
            else if (category->is_number_integer())
                line.category = std::to_string(category->get<int64_t>());
            else
                return engine::Error{"The 'id_kode_outlet' of product '" + line.code + "' is not valid"};
        }
        auto quantity = item.find("qty");
        if (quantity == item.end() || !quantity->is_number_integer())
            return engine::Error{"The quantity of product '" + line.code + "' is not a whole number"};
        // An unsigned number beyond int64_t, such as 18446744073709551615, turns negative here
        // (-1) and fails the next check.
        line.quantity = quantity->get<int64_t>();
        if (line.quantity < 1)
            return engine::Error{"The quantity of product '" + line.code + "' must be at least 1"};
        if (line.quantity > kMaxQuantity)
            return engine::Error{"The quantity of product '" + line.code + "' is too large"};
        // Create compares each line with the stock on its own, so a product split over two lines
        // could pass twice.
        if (!seen.insert(line.code).second)
            return engine::Error{"Product '" + line.code + "' appears more than once in the order"};
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace backend
