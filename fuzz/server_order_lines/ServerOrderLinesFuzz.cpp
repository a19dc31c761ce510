// The "product" field of a new order as the back-end receives it. Properties: reading fails only with an
// error text that makes a JSON answer; a read order has 1 to 100 lines, each with a code of 1 to 64 bytes
// seen once and a quantity of 1 to 1000000, and they are the array's items in order, as a second reading of
// the same text finds them.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Envelope.h"
#include "FuzzCheck.h"
#include "OrderLines.h"

FUZZ_INPUT(input) {
    std::string text(input);
    auto lines = backend::ParseOrderLines(text);
    if (!lines) {
        FUZZ_CHECK(!lines.error().empty());
        FUZZ_CHECK(!backend::Envelope::Failed(lines.error()).dump().empty());
        return;
    }
    nlohmann::json reference = nlohmann::json::parse(text, nullptr, false);
    FUZZ_CHECK(reference.is_array() && reference.size() == lines.value().size());
    FUZZ_CHECK(!lines.value().empty() && lines.value().size() <= 100);
    std::set<std::string> codes;
    for (size_t i = 0; i < lines.value().size(); ++i) {
        const backend::OrderLine& line = lines.value()[i];
        FUZZ_CHECK(!line.code.empty() && line.code.size() <= 64 && codes.insert(line.code).second);
        FUZZ_CHECK(line.quantity >= 1 && line.quantity <= 1000000);
        FUZZ_CHECK(reference[i]["kode_product"] == line.code);
        FUZZ_CHECK(reference[i]["qty"] == line.quantity);
    }
}
