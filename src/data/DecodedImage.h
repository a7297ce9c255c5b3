// Image files decoded into plain 8-bit pixels with a fixed channel count, for textures and the height map.
#pragma once

#include <cstddef>
#include <vector>

// Decoded 8-bit pixels, top row first as stored in the file, with exactly `channels` bytes per pixel.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<unsigned char> pixels;
};

// The longest side of an image we decode: four times that of the largest asset (1024), while a damaged or
// hostile header can claim 65535 or more, whose decoding alone would take gigabytes.
constexpr int maxImageSide = 4096;

// Asks for as many channels per pixel as the file stores (for readers that look at the file itself).
constexpr int storedChannels = 0;

// Decodes a file keeping its rows in file order, then converts it to `channels` bytes per pixel (grey is
// spread over RGB, extra channels are dropped; `storedChannels` keeps the file's own). Returns false, with
// `image` empty, when decoding fails or when the header claims a side longer than `maxSide`, which is
// refused before anything is decoded.
bool decodeImage(const char* path, int channels, DecodedImage& image, int maxSide = maxImageSide);
// The same for a whole file already in memory.
bool decodeImageFromMemory(const unsigned char* bytes, std::size_t size, int channels, DecodedImage& image,
                           int maxSide = maxImageSide);
