// A small off-screen render target for GL tests to draw into and read back.
#pragma once

#include <vector>

class SmallTarget {
  public:
    // `floatRed`: one 32-bit float channel, for reading values such as depths exactly; otherwise RGBA8.
    SmallTarget(int width, int height, bool floatRed = false);

    // Binds the target, sets the viewport to it and clears it to transparent black; blending and
    // depth testing are switched off so that a draw writes exactly what its shader outputs.
    void bind() const;
    std::vector<unsigned char> readRgba() const; // row 0 is the bottom row
    std::vector<float> readRed() const;

    unsigned int fbo = 0;
    unsigned int texture = 0;
    int width;
    int height;
};

// Samples `texture` at (u, v) in a shader and returns the red channel that came back.
float sampleRed(unsigned int texture, float u, float v);
