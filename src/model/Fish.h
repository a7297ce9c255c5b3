// A swimmer: a model that, once started, waits its delay and then swims once along a quadratic Bezier curve.
#pragma once

#include "data/Bezier.h"
#include "geometry/Light.h"
#include "model/Model.h"
#include "render/Shader.h"

#include <glm/glm.hpp>
#include <iosfwd>
#include <string>
#include <vector>

class Fish {
  public:
    glm::vec3 p0{0.0f};
    glm::vec3 p1{0.0f};
    glm::vec3 p2{0.0f};
    Model body;
    Shader pathShader;
    bool showPath = false; // the path overlay, a debugging aid; nothing in the program sets it
    bool swimming = false;
    float swimStartTime = 0.0f;
    float swimDelay = 0.0f;
    float swimDuration = 1.0f;
    float wobbleAmplitude = 0.0f;
    unsigned int pathVao = 0; // line strip of the overlay, built on its first draw

    // The body uses the fish shader pair; needs a current GL context.
    explicit Fish(const std::string& modelPath);

    void setPath(const glm::vec3& start, const glm::vec3& middle, const glm::vec3& end, float delay,
                 float duration, float uniformScale, float wobble);
    void start(float time); // (re)starts the swim; time in application seconds
    // Poses and draws the fish for the application time; ends the swim once its window has passed.
    void draw(const glm::mat4& vp, Light light, float time);
    void drawPath(const glm::mat4& vp);
};

// The swimmers listed in the stream (the fish path format): one fish per complete record, its model from
// "res/models/fishes/<name>.dae". `unreadable`, when given, tells whether the list ended at an unreadable
// value.
std::vector<Fish> readFishList(std::istream& in, bool* unreadable = nullptr);
