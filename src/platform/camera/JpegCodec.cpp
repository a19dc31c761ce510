/*
 * Decodes and encodes JPEG through the TurboJPEG API. Decoding reads the header first, picks one
 * of the library's reduced sizes, checks the pixel limit on that size and only then allocates and
 * decodes. Encoding checks the buffer against the dimensions before the library reads it. Each
 * direction opens its own codec handle, which closes itself on return.
 */
#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/camera/ImageCodec.h"
#include "platform/camera/ImageDecoders.h"

namespace platform {
namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Copies the library's message into the error, so the text outlives the handle that the caller
// closes on return.
engine::Error Failure(const char* what, tjhandle handle) {
    return engine::Error{std::string(what) + ": " + tjGetErrorStr2(handle)};
}

// The reduced size the decoder produces for `factor`, as libjpeg-turbo rounds it.
int Scaled(int side, tjscalingfactor factor) { return TJSCALED(side, factor); }

tjscalingfactor ReductionFor(int width, int height, int maxSide) {
    int count = 0;
    tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best{1, 1};
    int longer = std::max(width, height);
    for (int i = 0; factors && i < count; ++i) {
        tjscalingfactor f = factors[i];
        if (f.num > f.denom) continue;  // only reductions
        int side = Scaled(longer, f);
        // With a longer side of 4000 and a maxSide of 1000, 1/2 and 1/4 both qualify and 1/4 wins,
        // while 1/8 gives 500, too small. A picture already below maxSide keeps 1/1.
        if (side >= maxSide && side < Scaled(longer, best)) best = f;
    }
    return best;
}

}  // namespace

engine::Result<Picture> DecodeJpeg(std::string_view bytes, int maxSide) {
    Handle handle(tjInitDecompress());
    if (!handle) return engine::Error{"cannot start the JPEG decoder"};
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0)
        return Failure("not a readable JPEG", handle.get());
    if (width <= 0 || height <= 0) return engine::Error{"a JPEG without pixels"};
    tjscalingfactor factor = ReductionFor(width, height, maxSide);
    Picture picture;
    picture.width = Scaled(width, factor);
    picture.height = Scaled(height, factor);
    // The limit applies to the reduced size, so a 12000x9000 photo decoded at 1/4 counts as
    // 3000x2250.
    if (static_cast<long long>(picture.width) * picture.height > kMaxDecodedPixels)
        return engine::Error{"the JPEG is too large (" + std::to_string(width) + "x" +
                             std::to_string(height) + ")"};
    picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    // A nonzero result alone does not fail the call: after a mere warning, such as for data cut
    // short, the picture is kept.
    if (tjDecompress2(handle.get(), data, size, picture.rgba.data(), picture.width, 0, picture.height,
                      TJPF_RGBA, TJFLAG_ACCURATEDCT) != 0 &&
        tjGetErrorCode(handle.get()) == TJERR_FATAL)
        return Failure("cannot decode the JPEG", handle.get());
    return picture;
}

engine::Result<std::string> EncodeJpeg(const Picture& picture, int quality) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return engine::Error{"no picture to encode"};
    Handle handle(tjInitCompress());
    if (!handle) return engine::Error{"cannot start the JPEG encoder"};
    // The null pointer makes the library allocate the output, so tjFree has to release it on
    // success and failure alike.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    if (tjCompress2(handle.get(), picture.rgba.data(), picture.width, 0, picture.height, TJPF_RGBA, &out,
                    &outSize, TJSAMP_420, quality, TJFLAG_ACCURATEDCT) != 0) {
        tjFree(out);
        return Failure("cannot encode the JPEG", handle.get());
    }
    std::string jpeg(reinterpret_cast<const char*>(out), outSize);
    tjFree(out);
    return jpeg;
}

}  // namespace platform
