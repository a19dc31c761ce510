#pragma once
// Standard Base64 ("+" and "/", "=" padding) over bytes held in std::string, all at once. Base64Encoder and
// Base64Decoder do the same over pieces.

#include <string>
#include <string_view>

#include "engine/Result.h"

namespace platform {

std::string EncodeBase64(std::string_view bytes);
// Fails on anything that is not padded standard Base64. ASCII whitespace is skipped, as text editors and
// line-wrapping encoders add it.
engine::Result<std::string> DecodeBase64(std::string_view text);

}  // namespace platform
