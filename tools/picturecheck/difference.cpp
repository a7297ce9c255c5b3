// picturediff: how far two pictures of the same frame lie apart, one line for the pair. Exits with 1 when a
// picture cannot be read or the sizes differ.
//
//   picturediff A.png B.png [THRESHOLD]       THRESHOLD in levels of 255, 8 unless given
//   mean <R> <G> <B> over <percent> largest <levels>
//
// With --screen, A is a whole screen showing the picture B letterboxed as the program places it: A's centred
// rectangle of B's shape and B are compared, both reduced to 96 x 54 block means (foam left out), and a
// second line gives the number of pixels in the bars around the rectangle and the brightest level of any of
// their channels.
//
//   picturediff --screen SCREEN.png PICTURE.png [THRESHOLD]
//   bars <pixels> brightest <level>
#include "data/DecodedImage.h"
#include "data/Letterbox.h"
#include "picturecheck/FoamCover.h"
#include "picturecheck/PictureDifference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
void printDifference(const PictureDifference& d) {
    std::printf("mean %.3f %.3f %.3f over %.4f largest %d\n", static_cast<double>(d.meanAbsolute[0]),
                static_cast<double>(d.meanAbsolute[1]), static_cast<double>(d.meanAbsolute[2]),
                static_cast<double>(d.shareOver) * 100.0, d.largest);
}

// The size both pictures are compared at in the screen mode: each of its pixels is the mean of a block of
// about 20 x 20 pixels of a 1920 x 1080 picture, so that a frame of the same view at another moment (the
// water's ripples moved on) lies close, while a picture shifted, cut or scaled from a corner does not.
constexpr int coarseWidth = 96;
constexpr int coarseHeight = 54;

// A block's mean leaves out its foam pixels: whitecaps are bright specks that stand elsewhere a moment
// later, and would make a block of the same view lie far off. A block with less than a quarter of its pixels
// left (the haze at the horizon, a field of foam) takes the mean of all of them.
std::vector<unsigned char> coarse(const unsigned char* pixels, int width, int height, int stride) {
    std::vector<unsigned char> out(static_cast<std::size_t>(coarseWidth) * coarseHeight * 3);
    for (int by = 0; by < coarseHeight; ++by)
        for (int bx = 0; bx < coarseWidth; ++bx) {
            const int x0 = bx * width / coarseWidth, x1 = std::max(x0 + 1, (bx + 1) * width / coarseWidth);
            const int y0 = by * height / coarseHeight,
                      y1 = std::max(y0 + 1, (by + 1) * height / coarseHeight);
            double all[3] = {0, 0, 0}, clear[3] = {0, 0, 0};
            int count = 0, clearCount = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const unsigned char* p = pixels +
                                             static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                                             static_cast<std::size_t>(x) * 3;
                    const bool foam = isFoam(p);
                    for (int c = 0; c < 3; ++c) {
                        all[c] += p[c];
                        if (!foam) clear[c] += p[c];
                    }
                    ++count;
                    if (!foam) ++clearCount;
                }
            const bool useClear = clearCount * 4 >= count;
            for (int c = 0; c < 3; ++c)
                out[(static_cast<std::size_t>(by) * coarseWidth + static_cast<std::size_t>(bx)) * 3 +
                    static_cast<std::size_t>(c)] =
                    static_cast<unsigned char>(
                        std::lround(useClear ? clear[c] / clearCount : all[c] / count));
        }
    return out;
}

int compareLetterboxed(const DecodedImage& screen, const DecodedImage& picture, int threshold) {
    const ScreenRectangle r = letterbox(screen.width, screen.height, picture.width, picture.height);
    if (r.width <= 0 || r.height <= 0) {
        std::printf("no room on the screen\n");
        return 1;
    }
    // The rectangle's rows counted from the top, as the pictures' rows are.
    const int top = screen.height - r.y - r.height;
    const std::size_t stride = static_cast<std::size_t>(screen.width) * 3;
    const std::vector<unsigned char> shown = coarse(
        screen.pixels.data() + static_cast<std::size_t>(top) * stride + static_cast<std::size_t>(r.x) * 3,
        r.width, r.height, static_cast<int>(stride));
    const std::vector<unsigned char> expected =
        coarse(picture.pixels.data(), picture.width, picture.height, picture.width * 3);
    printDifference(
        comparePictures(shown.data(), 3, expected.data(), 3, coarseWidth, coarseHeight, threshold));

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
