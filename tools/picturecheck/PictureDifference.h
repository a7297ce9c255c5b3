// How far two pictures of the same frame lie apart, for comparing the captures of two builds or drivers.
#pragma once

struct PictureDifference {
    float meanAbsolute[3] = {0.0f, 0.0f,
                             0.0f}; // mean over all pixels of |a - b| per channel R, G, B, 0 ... 255
    float shareOver = 0.0f; // share of pixels where some channel differs by more than the threshold, 0 ... 1
    int largest = 0;        // the largest difference of any channel of any pixel
};

// Compares two 8-bit pictures of the same size (rows top first, `channels` of 3 or 4 each, the first three
// RGB); a pixel counts in shareOver when a channel differs by more than `threshold` levels.
PictureDifference comparePictures(const unsigned char* a, int channelsA, const unsigned char* b,
                                  int channelsB, int width, int height, int threshold);
