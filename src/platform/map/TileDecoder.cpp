/*
 * Holds one process-wide decoder and runs tile bytes through it, or returns an error while none is
 * set.
 */
#include "platform/map/TileDecoder.h"

namespace platform {
namespace {

TileDecoder::Decode& Slot() {
    // Built on the first call, so Install may run even during static initialisation.
    static TileDecoder::Decode decode;
    return decode;
}

}  // namespace

void TileDecoder::Install(Decode decode) { Slot() = std::move(decode); }

bool TileDecoder::Installed() { return static_cast<bool>(Slot()); }

engine::Result<std::shared_ptr<engine::ui::Texture>> TileDecoder::Run(std::span<const uint8_t> bytes) {
    const Decode& decode = Slot();
    if (!decode) return engine::Error{"no tile decoder is installed"};
    return decode(bytes);
}

}  // namespace platform
