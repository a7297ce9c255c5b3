/*
 * Draws two pictures of a finished scene: a map of the seabed seen from above and a plot of the
 * camera's height over time. Both read the saved presets and the saved height map rather than the
 * design functions, so they show what the files hold. Later drawing covers earlier drawing, so the
 * map goes from seabed to grass, fish paths and tour. With fewer than two tour keys the map has no
 * tour and the plot is not written.
 */
#include "assetgen/Layout.h"

#include "assetgen/Raster.h"
#include "assetgen/Seabed.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

glm::vec3 depthColour(double h) {
    if (h > 0.0) return glm::vec3(0.45f, 0.6f, 0.3f);
    const float t = static_cast<float>(std::clamp((h + 5.0) / 5.0, 0.0, 1.0));
    return glm::mix(glm::vec3(0.02f, 0.1f, 0.3f), glm::vec3(0.7f, 0.75f, 0.55f), t * t);
}

const glm::vec3 kFishColours[] = {{1, 1, 1}, {1, 0.6f, 0.9f}, {0.6f, 1, 1}, {1, 0.7f, 0.3f}};

} // namespace

bool writeLayoutPreview(const std::filesystem::path& res, const std::filesystem::path& out) {
    const SeabedMap seabed = readSeabedMap((res / "textures" / "land" / "height.png").string());
    const auto tour = readTour(res / "presets" / "camera.txt");
    const auto fish = readFishPaths(res / "presets" / "paths.txt");
    const int px = 5; // pixels per world unit
    Canvas map(200 * px, 200 * px, glm::vec3(0), glm::vec3(0));
    // World x and z from -100 to 100 become pixels 0 to 1000, so the origin lands on (500, 500)
    // and larger z lies lower in the picture.
    auto toMap = [&](float x, float z) { return glm::vec2((x + 100.0f) * px, (z + 100.0f) * px); };
    for (int y = 0; y < 200 * px; ++y) {
        for (int x = 0; x < 200 * px; ++x) {
            // Inverse of toMap, taking each pixel back to its world position.
            const glm::vec3 c = depthColour(
                seabed.heightAt(x / static_cast<double>(px) - 100.0, y / static_cast<double>(px) - 100.0));
            map.dot(glm::vec2(x, y), 0.0f, c);
        }
    }
    for (int i = 0; i < 60; ++i) {
        ObjectPreset p;
        // A preset that cannot be read is skipped without failing the preview.
        if (readObjectPreset(res / "presets" / ("Grass" + std::to_string(i) + ".txt"), p)) {
            map.dot(toMap(p.position.x, p.position.z), 3.0f,
                    i % 2 ? glm::vec3(0.5f, 0.5f, 0.1f) : glm::vec3(0.1f, 0.7f, 0.2f));
        }
    }
    for (std::size_t i = 0; i < fish.size(); ++i) {
        const glm::vec3 colour = kFishColours[i % 4];
        for (int k = 0; k < 40; ++k) {
            const glm::vec3 a = fish[i].at(k / 40.0f), b = fish[i].at((k + 1) / 40.0f);
            map.line(toMap(a.x, a.z), toMap(b.x, b.z), colour);
        }
        // The dot marks the start of the path and so the direction of travel.
        map.dot(toMap(fish[i].p0.x, fish[i].p0.z), 2.0f, colour);
    }
    if (tour.size() >= 2) {
        // The last step may ask for a pose just past the final key; tourPoseAt then extends the
        // last segment.
        for (float t = 0.0f; t < tour.back().time; t += 0.1f) {
            const TourKey a = tourPoseAt(tour, t), b = tourPoseAt(tour, t + 0.1f);
            map.line(toMap(a.position.x, a.position.z), toMap(b.position.x, b.position.z),
                     a.position.y < 0.0f ? glm::vec3(1, 0.9f, 0) : glm::vec3(1, 0.1f, 0.1f));
        }
        for (const auto& k : tour) {
            const glm::vec2 p = toMap(k.position.x, k.position.z);
            map.dot(p, 2.5f, glm::vec3(1, 0.2f, 0.2f));
            // The tiny offset keeps normalize from dividing by zero when the camera looks straight
            // up or down.
            const glm::vec2 f = glm::normalize(glm::vec2(k.front.x, k.front.z) + glm::vec2(1e-6f));
            map.line(p, p + f * 25.0f, glm::vec3(1, 0.5f, 0.5f));
        }
    }
    bool ok = writeIfChanged(out / "layout.png", encodePng(map.image));

    // Height profile: camera (red above water, yellow below), seabed under it (brown), fish in view.
    if (tour.size() >= 2) {
        const float span = tour.back().time;
        const int w = 1000, h = 400;
        Canvas profile(w, h, glm::vec3(0.85f), glm::vec3(0.85f));
        auto toPlot = [&](float t, float y) {
            // Heights from 10 down to -6 fill the plot, so the water line at 0 falls on row 250 of
            // 400.
            return glm::vec2(t / span * (w - 1), (10.0f - y) / 16.0f * h);
        };
        profile.line(toPlot(0, 0), toPlot(span, 0), glm::vec3(0.2f, 0.4f, 1.0f));
        for (float t = 0.0f; t < span; t += 0.05f) {
            const TourKey a = tourPoseAt(tour, t);
            const float ground = static_cast<float>(seabed.heightAt(a.position.x, a.position.z));
            profile.dot(toPlot(t, ground), 1.0f, glm::vec3(0.5f, 0.35f, 0.1f));
            profile.dot(toPlot(t, a.position.y), 1.0f,
                        a.position.y < 0 ? glm::vec3(0.8f, 0.7f, 0) : glm::vec3(0.9f, 0.1f, 0.1f));
        }
        for (std::size_t i = 0; i < fish.size(); ++i) {
            // These bars share only the time axis with the plot; their height just stacks them
            // from the top, 0.35 units or 8.75 pixels apart.
            const float y = 9.5f - 0.35f * static_cast<float>(i);
            profile.line(toPlot(fish[i].delay, y), toPlot(fish[i].delay + fish[i].duration, y),
                         glm::vec3(0.1f, 0.5f, 0.3f));
        }
        ok &= writeIfChanged(out / "tour_profile.png", encodePng(profile.image));
    }
    return ok;
}

} // namespace assetgen
