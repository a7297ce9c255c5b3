// A tiny depth-buffered triangle rasteriser for the preview pictures.
#pragma once

#include "assetgen/Image.h"

#include <glm/glm.hpp>

#include <vector>

namespace assetgen {

class Canvas {
  public:
    Canvas(int width, int height, const glm::vec3& top, const glm::vec3& bottom);

    // Screen points in pixels (x right, y down) with a depth where smaller is nearer.
    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& colour);
    void line(glm::vec2 a, glm::vec2 b, const glm::vec3& colour);
    void dot(glm::vec2 p, float radius, const glm::vec3& colour);
    void blit(const Image& image, int x, int y, int size); // nearest-neighbour, grey or RGB

    Image image;

  private:
    void put(int x, int y, const glm::vec3& colour);
    std::vector<float> depth;
};

} // namespace assetgen
