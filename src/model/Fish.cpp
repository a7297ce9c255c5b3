/*
 * Moves a model along a quadratic curve for one timed swim and can draw that curve as a line
 * strip. setPath stores the curve and timing, start records the time the swim counts from, and
 * draw turns the current time into a position and heading until the window closes. readFishList
 * builds fish that still wait for start.
 */
#include "model/Fish.h"

#include "data/PresetFiles.h"

#include <glad/gl.h>

#include <cmath>
#include <istream>

namespace {
constexpr int pathPoints = 50;
}

Fish::Fish(const std::string& modelPath)
    : body(modelPath, "res/shaders/fish.vert", "res/shaders/fish.frag"),
      pathShader("res/shaders/path.vert", "res/shaders/path.frag") {}

void Fish::setPath(const glm::vec3& start, const glm::vec3& middle, const glm::vec3& end, float delay,
                   float duration, float uniformScale, float wobble) {
    p0 = start;
    p1 = middle;
    p2 = end;
    swimDelay = delay;
    swimDuration = duration;
    wobbleAmplitude = wobble;
    body.setScale(glm::vec3(uniformScale));
}

void Fish::start(float time) {
    swimStartTime = time;
    swimming = true;
}

void Fish::draw(const glm::mat4& vp, Light light, float time) {
    if (!swimming) return;
    // With a start at 10, a delay of 2 and a duration of 4, time 13 gives e = 3 and s = 0.25; past
    // e = 6 the swim ends.
    const float e = time - swimStartTime;
    if (e > swimDelay + swimDuration) {
        swimming = false;
        return;
    }
    if (e < swimDelay) return;
    // A zero-length window shows the fish at its end point for the one instant it is visible.
    const float s = swimDuration > 0.0f ? (e - swimDelay) / swimDuration : 1.0f;
    // A NaN time fails both comparisons above and would reach the model's transform without this
    // test.
    if (!std::isfinite(s)) return;

    glm::vec3 b = bezierPoint(p0, p1, p2, s);
    // The control points shift the phase, so fish on different paths need not bob in step.
    b.y += wobbleAmplitude * std::sin(swimDuration * time + p0.x + p1.y + p2.z);
    body.setPosition(b);
    // Where the curve stands still (e.g. three equal points) the fish keeps its previous heading.
    const glm::vec3 d = bezierDerivative(p0, p1, p2, s);
    const float length = glm::length(d);
    if (length > 0.0f) body.faceDirection(d / length);
    body.draw(vp, light, time);
}

void Fish::drawPath(const glm::mat4& vp) {
    if (!showPath) return;
    if (pathVao == 0) {
        std::vector<float> points;
        for (int i = 0; i < pathPoints; ++i) {
            // Dividing by 49 rather than 50 puts the last point, i = 49, exactly at parameter 1,
            // the curve's end.
            const glm::vec3 p = bezierPoint(p0, p1, p2, static_cast<float>(i) / (pathPoints - 1));
            points.insert(points.end(), {p.x, p.y, p.z});
        }
        unsigned int buffer = 0;
        glGenVertexArrays(1, &pathVao);
        glBindVertexArray(pathVao);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(float)), points.data(),
                     GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        glEnableVertexAttribArray(0);
    }
    glBindVertexArray(pathVao);
    pathShader.set("vp", vp);
    if (useForDrawing(pathShader)) glDrawArrays(GL_LINE_STRIP, 0, pathPoints);
    glBindVertexArray(0);
}

std::vector<Fish> readFishList(std::istream& in, bool* unreadable) {
    std::vector<Fish> fish;
    for (const FishPath& path : readFishPaths(in, nullptr, unreadable)) {
        Fish f("res/models/fishes/" + path.model + ".dae");
        f.setPath(path.p0, path.p1, path.p2, path.delay, path.duration, path.scale, path.wobble);
        // The copy shares the model's GL objects with f, whose destruction frees CPU memory alone,
        // so they outlive f.
        fish.push_back(f);
    }
    return fish;
}
