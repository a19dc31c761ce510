// Back-end answers as the screens read them: the envelope of an order list, of the sign-in answer, of the
// outlet list, of the depots with their products and of the version check, and a live-channel message.
// Properties: reading never fails except with an error text; a text read in place (with the reader's
// padding) gives the same record as a copied one; a record that was read writes JSON that reads back to
// the same record. Against a second JSON parser: every well-formed object is read, and the text fields of
// a live-channel message hold what that parser finds under their keys.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "net/AppVersion.h"
#include "net/CustomExtension.h"
#include "net/Envelopes.h"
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

// What a text field must read as, when the reference can say: its text, or "" for null or no key.
std::optional<std::string> Expected(const Reference& reference, std::string_view text, const std::string& key) {
    auto it = reference.value.find(key);
    if (it == reference.value.end() || it->is_null()) {
        // An escaped spelling of the key is not the key to the reader, which compares keys as written.
        if (text.find('\\') != std::string_view::npos) return std::nullopt;
        return std::string();
    }
    if (text.find("\"" + key + "\"") == std::string_view::npos) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
    return std::nullopt;  // a number keeps its own spelling
}

void CompareLiveMessage(std::string_view text, const Reference& reference) {
    auto read = net::json::Read<DataWSBase>(text);
    if (!reference.comparable) return;
    if (!read) std::fprintf(stderr, "refused: %s\n", read.error().c_str());
    FUZZ_CHECK(read.ok());
    const DataWSBase& message = read.value();
    const std::pair<const char*, const std::string*> fields[] = {{"token", &message.token},
                                                                 {"category", &message.category},
                                                                 {"target", &message.target},
                                                                 {"id_sender", &message.id_sender},
                                                                 {"data", &message.data}};
    for (auto [key, value] : fields)
        if (auto expected = Expected(reference, text, key)) {
            if (*expected != *value)
                std::fprintf(stderr, "%s: read \"%s\", expected \"%s\"\n", key, value->c_str(), expected->c_str());
            FUZZ_CHECK(*expected == *value);
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The padding bytes are not JSON, so a reader that looks past the end would see garbage.
    std::vector<char> buffer(size + net::json::kPadding, '"');
    if (size) std::memcpy(buffer.data(), data, size);
    std::string_view padded(buffer.data(), buffer.size());

    Exercise<ResponseDataArray<DataPelkOrderDetail>>(text, padded);
    Exercise<ResponseData<DataPelkUser>>(text, padded);
    Exercise<ResponseDataArray<DataPelkOutlet>>(text, padded);
    Exercise<ResponseData<DataPelkDepoAndProducts>>(text, padded);
    Exercise<Response2Data<AppVersion>>(text, padded);
    Exercise<DataWSBase>(text, padded);
    CompareLiveMessage(text, ParseReference(text));
    // The screens' entry point, which logs the failure and hands back the default record.
    auto answer = CustomExtension::FromJson<ResponseData<DataPelkUser>>(text);
    if (!net::json::Read<ResponseData<DataPelkUser>>(text)) FUZZ_CHECK(answer == ResponseData<DataPelkUser>{});
    return 0;
}
