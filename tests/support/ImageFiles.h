// Small image files written on the fly for tests of decoding and upload.
#pragma once

#include <string>
#include <vector>

// Writes a PNG with rows given top row first; returns the path, or an empty string on failure.
std::string writePng(const std::string& path, int width, int height, int channels,
                     const std::vector<unsigned char>& pixels);

// Pixels whose bytes all differ: byte c of pixel p is 1 + 16 * p + c.
std::vector<unsigned char> distinctPixels(int width, int height, int channels);
