// The local store's files as the app reads them back: the input is the raw content of one stored file
// (Base64 of the value text, as the store writes it, or anything a damaged disk leaves). It is read as a
// text, as each number kind and through the directory listing from the store's root, and as a track file
// from "maps/tracks". Properties: a value reads as its decoding or, when that fails, as the default; a
// track file loads exactly when the store's decoding succeeds, or as it is when it begins as XML; decoding is
// the inverse of encoding.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "account/DataSecure.h"
#include "account/LocalStorage.h"
#include "engine/Engine.h"
#include "platform/keystore/Base64.h"
#include "tracking/pathlog/TrackFile.h"

namespace {

using korvane::main::TrackFile;
using quil::LocalStorage;
using quil::data::DataSecure;

constexpr const char* kKey = "fuzz";
constexpr std::string_view kDefault = "\x01 default";

engine::Engine* gEngine = nullptr;
std::string gDirectory;

}  // namespace

FUZZ_SET_UP() {
    gDirectory = fuzz::ScratchDirectory("store");
    gEngine = new engine::Engine();
    gEngine->application().info.persistentDataPath = gDirectory;
}

FUZZ_INPUT(raw) {
    engine::Result<std::string> decoded = DataSecure::Decode(raw);

    FUZZ_CHECK(LocalStorage::Write(LocalStorage::GetLocalPath(kKey), raw));
    std::string text = LocalStorage::Load(kKey, kDefault);
    FUZZ_CHECK(text == (decoded ? decoded.value() : std::string(kDefault)));
    int32_t small = LocalStorage::Load(kKey, int32_t{-7});
    int64_t big = LocalStorage::Load(kKey, int64_t{-7});
    float real = LocalStorage::Load(kKey, 0.25f);
    if (!decoded) FUZZ_CHECK(small == -7 && big == -7 && real == 0.25f);
    // A whole number reads the same in both widths.
    if (small != -7) FUZZ_CHECK(big == small);
    auto values = LocalStorage::LoadAll("", true);
    FUZZ_CHECK(values.size() == (decoded ? 1u : 0u));

    FUZZ_CHECK(TrackFile::WriteStored(kKey, raw).ok());
    engine::Result<std::string> track = TrackFile::Load(kKey);
    if (TrackFile::IsPlainXml(raw)) {
        // A track kept as the XML itself reads as it is, without its byte-order mark.
        std::string_view plain = raw;
        if (plain.starts_with(TrackFile::kUtf8Bom)) plain.remove_prefix(TrackFile::kUtf8Bom.size());
        FUZZ_CHECK(track.ok() && track.value() == plain);
    } else {
        FUZZ_CHECK(track.ok() == (decoded.ok() && !raw.empty()));
        if (track) FUZZ_CHECK(track.value() == decoded.value());
    }

    if (decoded) {
        std::string again = platform::EncodeBase64(decoded.value());
        engine::Result<std::string> back = platform::DecodeBase64(again);
        FUZZ_CHECK(back.ok() && back.value() == decoded.value());
    }
    // Any bytes survive the store's encoding.
    engine::Result<std::string> same = DataSecure::Decode(DataSecure::Encode(raw));
    FUZZ_CHECK(same.ok() && same.value() == raw);
}
