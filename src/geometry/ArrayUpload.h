// The one way a drawable's arrays reach the GPU and are drawn: a vertex array with a buffer of its own per
// attribute array, not interleaved, and indexed triangles of 32-bit indices.
#pragma once

#include <vector>

// One attribute's array: `components` floats per vertex, tightly packed.
struct AttributeArray {
    const std::vector<float>* data;
    int components;
};

// Makes a vertex array in which entry k of `attributes` feeds location k from a buffer of its own, named in
// buffers[k]: the first always, the others only when they hold data, so an empty array leaves its location
// disabled and its buffer name 0. The indices go into `indexBuffer`. No vertex array is left bound.
// Returns the vertex array's name.
unsigned int uploadArrays(const std::vector<AttributeArray>& attributes, unsigned int* buffers,
                          unsigned int& indexBuffer, const std::vector<unsigned int>& indices);

// Draws `count` indices of `vertexArray` as triangles with the program in use, and unbinds it.
void drawTriangles(unsigned int vertexArray, int count);
