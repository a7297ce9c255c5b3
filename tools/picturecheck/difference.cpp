// picturediff: how far two pictures of the same frame lie apart, one line for the pair. Exits with 1 when a
// picture cannot be read or the sizes differ.
//
//   picturediff A.png B.png [THRESHOLD]       THRESHOLD in levels of 255, 8 unless given
//   mean <R> <G> <B> over <percent> largest <levels>
#include "picturecheck/PictureDifference.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stb_image.h>

namespace {
using Pixels = std::unique_ptr<unsigned char, void (*)(void*)>;

Pixels load(const char* path, int& width, int& height) {
    int channels = 0;
    return Pixels(stbi_load(path, &width, &height, &channels, 3), stbi_image_free);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::printf("usage: picturediff A.png B.png [THRESHOLD]\n");
        return 2;
    }
    const int threshold = argc == 4 ? std::atoi(argv[3]) : 8;
    int widthA = 0, heightA = 0, widthB = 0, heightB = 0;
    const Pixels a = load(argv[1], widthA, heightA);
    const Pixels b = load(argv[2], widthB, heightB);
    if (!a || !b) {
        std::printf("unreadable %s\n", !a ? argv[1] : argv[2]);
        return 1;
    }
    if (widthA != widthB || heightA != heightB) {
        std::printf("sizes differ: %dx%d and %dx%d\n", widthA, heightA, widthB, heightB);
        return 1;
    }
    const PictureDifference d = comparePictures(a.get(), 3, b.get(), 3, widthA, heightA, threshold);
    std::printf("mean %.3f %.3f %.3f over %.4f largest %d\n", static_cast<double>(d.meanAbsolute[0]),
                static_cast<double>(d.meanAbsolute[1]), static_cast<double>(d.meanAbsolute[2]),
                static_cast<double>(d.shareOver) * 100.0, d.largest);
    return 0;
}
