// Back-end answers as the screens read them: the envelope of an order list, of the sign-in answer, of the
// outlet list, of the depots with their products and of the version check, and a live-channel message.
// Properties: reading never fails except with an error text; a text read in place (with the reader's
// padding) gives the same record as a copied one; a record that was read writes JSON that reads back to
// the same record.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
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
    // The screens' entry point, which logs the failure and hands back the default record.
    auto answer = CustomExtension::FromJson<ResponseData<DataPelkUser>>(text);
    if (!net::json::Read<ResponseData<DataPelkUser>>(text)) FUZZ_CHECK(answer == ResponseData<DataPelkUser>{});
    return 0;
}
