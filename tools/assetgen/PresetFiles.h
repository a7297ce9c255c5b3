// The text presets of the scene: the camera tour, the fish paths and the object presets, as records
// with their writers and readers.
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct TourKey {
    glm::vec3 position;
    glm::vec3 front;
    float time;
};

struct FishPath {
    glm::vec3 p0, p1, p2;
    float delay;
    float duration;
    float scale;
    std::string model;
    float wobble;

    glm::vec3 at(float s) const { return (1 - s) * ((1 - s) * p0 + s * p1) + s * ((1 - s) * p1 + s * p2); }
};

struct ObjectPreset {
    glm::vec3 position;
    glm::vec3 scale;
    glm::vec3 rotation;
    glm::vec4 waveParams;
};

std::string formatTour(const std::vector<TourKey>& keys);
std::string formatPaths(const std::vector<FishPath>& fish);
std::string formatPreset(const ObjectPreset& preset);

// Readers stop at the first record that is not complete; `complete` tells whether every announced
// record was read.
std::vector<TourKey> readTour(const std::filesystem::path& file, bool* complete = nullptr);
std::vector<FishPath> readPaths(const std::filesystem::path& file, bool* complete = nullptr);
bool readPreset(const std::filesystem::path& file, ObjectPreset& out);

// Camera pose at a time after the tour start, interpolated as the scene's tour does.
TourKey tourPoseAt(const std::vector<TourKey>& keys, float t);

} // namespace assetgen
