// The difference of two pictures: what each channel adds to the mean, which pixels count as differing, and
// that an alpha channel on one side is skipped.
#include "picturecheck/PictureDifference.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Two pixels RGB against the same two pixels RGBA: the second pixel's blue is 9 levels off, and alpha,
// which a capture may or may not carry, differs wildly without counting.
const std::vector<unsigned char> rgb{10, 20, 30, 100, 100, 100};
const std::vector<unsigned char> rgba{10, 20, 30, 0, 100, 100, 109, 255};
} // namespace

TEST(PictureDifference, AveragesEachChannelOverAllPixelsAndSkipsAlpha) {
    const PictureDifference d = comparePictures(rgb.data(), 3, rgba.data(), 4, 2, 1, 8);
    EXPECT_FLOAT_EQ(d.meanAbsolute[0], 0.0f);
    EXPECT_FLOAT_EQ(d.meanAbsolute[1], 0.0f);
    EXPECT_FLOAT_EQ(d.meanAbsolute[2], 4.5f);
    EXPECT_EQ(d.largest, 9);
}

TEST(PictureDifference, CountsAPixelOnlyWhenAChannelDiffersByMoreThanTheThreshold) {
    EXPECT_FLOAT_EQ(comparePictures(rgb.data(), 3, rgba.data(), 4, 2, 1, 8).shareOver, 0.5f);
    EXPECT_FLOAT_EQ(comparePictures(rgb.data(), 3, rgba.data(), 4, 2, 1, 9).shareOver, 0.0f);
}
