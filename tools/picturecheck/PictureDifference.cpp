/*
 * Compares two 8-bit pictures pixel by pixel in one pass. The channel differences feed three sums
 * for the means, while a pixel's worst channel alone decides whether it is over the threshold and
 * whether it sets a new largest difference.
 */
#include "picturecheck/PictureDifference.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

PictureDifference comparePictures(const unsigned char* a, int channelsA, const unsigned char* b,
                                  int channelsB, int width, int height, int threshold) {
    PictureDifference result;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A picture without pixels reads as no difference, which also keeps zero out of the divisions
    // below.
    if (count == 0) return result;
    double sums[3] = {0.0, 0.0, 0.0};
    std::size_t over = 0;
    for (std::size_t i = 0; i < count; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            // Bytes widen to int before the subtraction, so 3 - 250 is -247 and does not wrap.
            const int d = std::abs(a[i * static_cast<std::size_t>(channelsA) + static_cast<std::size_t>(c)] -
                                   b[i * static_cast<std::size_t>(channelsB) + static_cast<std::size_t>(c)]);
            sums[c] += d;
            worst = std::max(worst, d);
        }
        if (worst > threshold) ++over;
        result.largest = std::max(result.largest, worst);
    }
    for (int c = 0; c < 3; ++c)
        result.meanAbsolute[c] = static_cast<float>(sums[c] / static_cast<double>(count));
    result.shareOver = static_cast<float>(static_cast<double>(over) / static_cast<double>(count));
    return result;
}
