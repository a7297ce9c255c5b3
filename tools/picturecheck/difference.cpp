// picturediff: how far two pictures of the same frame lie apart, one line for the pair. Exits with 1 when a
// picture cannot be read or the sizes differ.
//
//   picturediff A.png B.png [THRESHOLD]       THRESHOLD in levels of 255, 8 unless given
//   mean <R> <G> <B> over <percent> largest <levels>
//
// With --screen, A is a whole screen showing the picture B letterboxed as the program places it: B is
// scaled into A's centred rectangle of B's shape and compared there, and a second line gives the brightest
// level of any channel in the bars around it (0 when they are black, or when there are none).
//
//   picturediff --screen SCREEN.png PICTURE.png [THRESHOLD]
//   bars <pixels> brightest <level>
#include "data/DecodedImage.h"
#include "data/Letterbox.h"
#include "picturecheck/PictureDifference.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace {
void printDifference(const PictureDifference& d) {
    std::printf("mean %.3f %.3f %.3f over %.4f largest %d\n", static_cast<double>(d.meanAbsolute[0]),
                static_cast<double>(d.meanAbsolute[1]), static_cast<double>(d.meanAbsolute[2]),
                static_cast<double>(d.shareOver) * 100.0, d.largest);
}

int compareLetterboxed(const DecodedImage& screen, const DecodedImage& picture, int threshold) {
    const ScreenRectangle r = letterbox(screen.width, screen.height, picture.width, picture.height);
    if (r.width <= 0 || r.height <= 0) {
        std::printf("no room on the screen\n");
        return 1;
    }
    std::vector<unsigned char> scaled(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) *
                                      3);
    stbir_resize_uint8(picture.pixels.data(), picture.width, picture.height, 0, scaled.data(), r.width,
                       r.height, 0, 3);
    // The rectangle's rows counted from the top, as the picture's rows are.
    const int top = screen.height - r.y - r.height;
    std::vector<unsigned char> shown(scaled.size());
    const std::size_t rowBytes = static_cast<std::size_t>(r.width) * 3;
    for (int row = 0; row < r.height; ++row)
        std::memcpy(shown.data() + static_cast<std::size_t>(row) * rowBytes,
                    screen.pixels.data() +
                        (static_cast<std::size_t>(top + row) * static_cast<std::size_t>(screen.width) +
                         static_cast<std::size_t>(r.x)) *
                            3,
                    rowBytes);
    printDifference(comparePictures(shown.data(), 3, scaled.data(), 3, r.width, r.height, threshold));

    std::size_t bars = 0;
    int brightest = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            if (x >= r.x && x < r.x + r.width && y >= top && y < top + r.height) continue;
            const unsigned char* p =
                screen.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width) +
                                        static_cast<std::size_t>(x)) *
                                           3;
            brightest =
                std::max({brightest, static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2])});
            ++bars;
        }
    std::printf("bars %zu brightest %d\n", bars, brightest);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    const bool screenMode = argc > 1 && std::strcmp(argv[1], "--screen") == 0;
    char** args = argv + (screenMode ? 1 : 0);
    const int count = argc - (screenMode ? 1 : 0);
    if (count != 3 && count != 4) {
        std::printf("usage: picturediff [--screen] A.png B.png [THRESHOLD]\n");
        return 2;
    }
    const int threshold = count == 4 ? std::atoi(args[3]) : 8;
    DecodedImage a, b;
    const bool readA = decodeImage(args[1], 3, a);
    if (!readA || !decodeImage(args[2], 3, b)) {
        std::printf("unreadable %s\n", !readA ? args[1] : args[2]);
        return 1;
    }
    if (screenMode) return compareLetterboxed(a, b, threshold);
    if (a.width != b.width || a.height != b.height) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    printDifference(comparePictures(a.pixels.data(), 3, b.pixels.data(), 3, a.width, a.height, threshold));
    return 0;
}
