// Back-end answers as the screens read them: the envelope of an order list, of the sign-in answer, of the
// outlet list, of the depots with their products and of the version check, and a live-channel message.
// Properties: reading never fails except with an error text; a text read in place (with the reader's
// padding) gives the same record as a copied one; a record that was read writes JSON that reads back to
// the same record. Against a second JSON parser: every well-formed object is read, and the text and number
// fields of the live-channel records hold what that parser finds under their keys.

#include <algorithm>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "FuzzCheck.h"
#include "net/AppVersion.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"
#include "net/json/JsonWriter.h"
#include "sales/records/DepotRecords.h"
#include "sales/records/OrderRecords.h"
#include "sales/records/OutletRecords.h"
#include "sales/records/UserRecords.h"
#include "tracking/records/LiveChannelRecords.h"

namespace {

using namespace korvane::main;

template <class T>
void Exercise(std::string_view text, std::string_view padded) {
    engine::Result<T> copied = net::json::Read<T>(text);
    engine::Result<T> inPlace = net::json::Read<T>(padded.substr(0, text.size()), padded.size());
    FUZZ_CHECK(copied.ok() == inPlace.ok());
    if (!copied) {
        FUZZ_CHECK(!copied.error().empty());
        FUZZ_CHECK(copied.error() == inPlace.error());
        return;
    }
    FUZZ_CHECK(copied.value() == inPlace.value());
    std::string written = net::json::Write(copied.value());
    engine::Result<T> again = net::json::Read<T>(written);
    if (!again) std::fprintf(stderr, "written: %s\nerror: %s\n", written.c_str(), again.error().c_str());
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.value() == copied.value());
    FUZZ_CHECK(net::json::Write(again.value()) == written);
}

struct Reference {
    nlohmann::json value;
    bool comparable = false;  // an object, not too deep, no key twice at the top level, no NUL byte
};

Reference ParseReference(std::string_view text) {
    constexpr int kMaxDepth = 64;  // the reader's own limit is far deeper
    int maxDepth = 0;
    size_t topKeys = 0;
    auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        maxDepth = std::max(maxDepth, depth);
        if (event == nlohmann::json::parse_event_t::key && depth == 1) ++topKeys;
        return true;
    };
    Reference reference;
    reference.value = nlohmann::json::parse(text, callback, false);
    // The reference parser takes a NUL byte for the end of the text.
    reference.comparable = reference.value.is_object() && maxDepth < kMaxDepth &&
                           topKeys == reference.value.size() && text.find('\0') == std::string_view::npos;
    return reference;
}

// What a field must read as by the reader's rules, when the reference can say: a text field holds the
// text, "true"/"false" for a boolean, "" for null, no key, an object or an array, and keeps a number's own
// spelling (not checked); an integer field holds an integer within its range, else 0; a floating field
// holds any number. A number spelled as text, or a decimal in an integer field, is read by the reader's own
// number rules, which the reference does not know: not checked here (the unit tests hold its table).
template <class V>
std::optional<V> Expected(const nlohmann::json* json) {
    if constexpr (std::is_same_v<V, std::string>) {
        if (!json || json->is_null() || json->is_structured()) return std::string();
        if (json->is_string()) return json->get<std::string>();
        if (json->is_boolean()) return std::string(json->get<bool>() ? "true" : "false");
        return std::nullopt;
    } else if constexpr (std::is_integral_v<V>) {
        if (!json) return V{};
        if (json->is_string() || json->is_number_float()) return std::nullopt;
        if (json->is_number_unsigned()) {
            auto u = json->get<uint64_t>();
            return u <= static_cast<uint64_t>(std::numeric_limits<V>::max()) ? static_cast<V>(u) : V{};
        }
        if (json->is_number_integer()) {
            auto i = json->get<int64_t>();
            return i >= std::numeric_limits<V>::min() && i <= std::numeric_limits<V>::max()
                       ? static_cast<V>(i)
                       : V{};
        }
        return V{};
    } else {
        if (json && json->is_string()) return std::nullopt;
        if (!json || !json->is_number()) return V{};
        double d = json->get<double>();
        if (!std::isfinite(d)) return std::nullopt;  // the reader's parser refuses such a number
        return static_cast<V>(d);
    }
}

// A flat record (text and number fields) against the reference's members of the same names.
template <class T>
void CompareFlatRecord(std::string_view text, const Reference& reference) {
    auto read = net::json::Read<T>(text);
    if (!reference.comparable) return;
    if (!read) std::fprintf(stderr, "refused: %s\n", read.error().c_str());
    FUZZ_CHECK(read.ok());
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto member) {
        const auto& value = read.value().*member.pointer;
        auto it = reference.value.find(member.name);
        auto expected = Expected<std::decay_t<decltype(value)>>(it == reference.value.end() ? nullptr : &*it);
        if (!expected || *expected == value) return;
        std::fprintf(stderr, "field %s differs from the reference\n", member.name);
        FUZZ_CHECK(*expected == value);
    });
}

}  // namespace

FUZZ_SET_UP() {}

FUZZ_INPUT(text) {
    // The padding bytes are not JSON, so a reader that looks past the end would see garbage.
    std::vector<char> buffer(text.size() + net::json::kPadding, '"');
    if (!text.empty()) std::memcpy(buffer.data(), text.data(), text.size());
    std::string_view padded(buffer.data(), buffer.size());

    Exercise<ResponseDataArray<DataPelkOrderDetail>>(text, padded);
    Exercise<ResponseData<DataPelkUser>>(text, padded);
    Exercise<ResponseDataArray<DataPelkOutlet>>(text, padded);
    Exercise<ResponseData<DataPelkDepoAndProducts>>(text, padded);
    Exercise<Response2Data<AppVersion>>(text, padded);
    Exercise<DataWSBase>(text, padded);
    Reference reference = ParseReference(text);
    CompareFlatRecord<DataWSBase>(text, reference);
    CompareFlatRecord<DataWSMaps>(text, reference);
    CompareFlatRecord<DataWSSalesOrder>(text, reference);
    // The screens' entry point, which logs the failure and hands back the default record.
    auto answer = CustomExtension::FromJson<ResponseData<DataPelkUser>>(text);
    if (!net::json::Read<ResponseData<DataPelkUser>>(text))
        FUZZ_CHECK(answer == ResponseData<DataPelkUser>{});
}
