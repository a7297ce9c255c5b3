// Feeds arbitrary bytes to the texture decoder as each upload format asks for them: a decoded image holds
// exactly width x height x channels bytes, so the upload never reads past it, and no side is longer than
// the limit, so a header claiming a huge image never gets to the decoder's allocation.
#include "data/DecodedImage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (int channels : {3, 1}) {
        DecodedImage image;
        const bool decoded = decodeImageFromMemory(data, size, channels, image);
        const std::size_t expected =
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * channels;
        if (decoded ? image.channels != channels || image.pixels.size() != expected : !image.pixels.empty())
            std::abort();
        if (image.width > maxImageSide || image.height > maxImageSide) std::abort();
    }
    return 0;
}
