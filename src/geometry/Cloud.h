// The cloud layer: one 700 x 700 square hung over the water, clouds drawn on it from a noise texture.
#pragma once

#include "geometry/Light.h"
#include "geometry/Plane.h"

class Cloud : public Plane {
  public:
    unsigned int noiseTexture = 0; // one channel, sampler "cloudTex" on unit 0

    Cloud();

    // The frame writes the camera position and the cloud settings; this sends the rest.
    void draw(const glm::mat4& vp, Light light, float time);
};
