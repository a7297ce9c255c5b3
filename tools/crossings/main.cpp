// crossings: the application times at which the tour's eye passes through the swell's surface over it, as
// the capture tool renders the tour (started at its priming time) and the frame decides the eye's side.
//
//   crossings TOUR FROM TO | crossings --at T1,T2,... TOUR
//     TOUR      a tour file (res/presets/camera.txt)
//     FROM, TO  application seconds to search between
//   <time> up|down      one line a crossing, in order; up: from below the surface to above it
//   at <time> <height>  with --at, the eye's height over the surface at each time instead
// Exits with 2 on a usage error and 1 when the tour cannot be read.
#include "camera/AnimatedCamera.h"
#include "capture/FrameDriver.h"
#include "data/Swell.h"
#include "data/WaterSide.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
// How far the eye stands over the surface at application time `time`.
float heightOver(AnimatedCamera& tour, float time) {
    tour.update(time);
    const glm::vec3 eye = tour.position;
    return eye.y - swellHeightAt(glm::vec2(eye.x, eye.z), time, swellEyeFootprint);
}

// The scan's step is far shorter than any rise or fall of the eye against the waves lasts, so no
// crossing pair hides between two samples; the bisection then pins each to a hundred-thousandth.
constexpr float scanStep = 1.0f / 600.0f;
constexpr int bisections = 20;

bool parseTimes(const char* list, std::vector<float>& times) {
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        const float t = std::strtof(item.c_str(), &end);
        if (end == item.c_str() || *end != '\0' || !std::isfinite(t)) return false;
        times.push_back(t);
    }
    return !times.empty();
}
} // namespace

int main(int argc, char** argv) {
    std::vector<float> at, range;
    const bool listed = argc == 4 && std::strcmp(argv[1], "--at") == 0;
    const bool read = argc == 4 && (listed ? parseTimes(argv[2], at)
                                           : parseTimes(argv[2], range) && parseTimes(argv[3], range));
    if (!read || (!listed && !(range.size() == 2 && range[1] > range[0]))) {
        std::printf("usage: crossings TOUR FROM TO | crossings --at T1,T2,... TOUR\n");
        return 2;
    }
    const float from = listed ? 0.0f : range[0];
    const float to = listed ? 0.0f : range[1];
    std::ifstream file(listed ? argv[3] : argv[1]);
    bool unreadable = false;
    AnimatedCamera tour(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    if (!file || tour.readKeyframes(file, &unreadable) < 2 || unreadable) {
        std::printf("the tour cannot be read\n");
        return 1;
    }
    tour.start(primingTime);
    if (listed) {
        for (const float t : at)
            std::printf("at %.5f %.5f\n", static_cast<double>(t), static_cast<double>(heightOver(tour, t)));
        return 0;
    }
    float before = from;
    float over = heightOver(tour, before);
    for (int i = 1; before < to; ++i) {
        const float after = std::fmin(from + static_cast<float>(i) * scanStep, to);
        const float next = heightOver(tour, after);
        if ((over > 0.0f) != (next > 0.0f)) {
            float low = before, high = after;
            for (int k = 0; k < bisections; ++k) {
                const float middle = 0.5f * (low + high);
                ((heightOver(tour, middle) > 0.0f) == (next > 0.0f) ? high : low) = middle;
            }
            std::printf("%.5f %s\n", static_cast<double>(high), next > 0.0f ? "up" : "down");
        }
        before = after;
        over = next;
    }
    return 0;
}
