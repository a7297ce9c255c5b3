// picturediff: how far two pictures of the same frame lie apart, one line for the pair. Exits with 1 when a
// picture cannot be read or the sizes differ.
//
//   picturediff A.png B.png [THRESHOLD]       THRESHOLD in levels of 255, 8 unless given
//   mean <R> <G> <B> over <percent> largest <levels>
#include "data/DecodedImage.h"
#include "picturecheck/PictureDifference.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::printf("usage: picturediff A.png B.png [THRESHOLD]\n");
        return 2;
    }
    const int threshold = argc == 4 ? std::atoi(argv[3]) : 8;
    DecodedImage a, b;
    const bool readA = decodeImage(argv[1], 3, a);
    if (!readA || !decodeImage(argv[2], 3, b)) {
        std::printf("unreadable %s\n", !readA ? argv[1] : argv[2]);
        return 1;
    }
    if (a.width != b.width || a.height != b.height) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    const PictureDifference d =
        comparePictures(a.pixels.data(), 3, b.pixels.data(), 3, a.width, a.height, threshold);
    std::printf("mean %.3f %.3f %.3f over %.4f largest %d\n", static_cast<double>(d.meanAbsolute[0]),
                static_cast<double>(d.meanAbsolute[1]), static_cast<double>(d.meanAbsolute[2]),
                static_cast<double>(d.shareOver) * 100.0, d.largest);
    return 0;
}
