// The scene's text presets, each format with its reader and its writer: the camera tour
// ("res/presets/camera.txt"), the fish paths ("res/presets/paths.txt") and the object presets
// ("res/presets/<name>.txt").
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

struct TourKey {
    glm::vec3 position{0.0f};
    glm::vec3 front{0.0f};
    float time = 0.0f; // seconds after the tour start
};

struct FishPath {
    glm::vec3 p0{0.0f}, p1{0.0f}, p2{0.0f}; // the quadratic Bezier curve swum along
    float delay = 0.0f;
    float duration = 0.0f;
    float scale = 0.0f;
    std::string model; // "res/models/fishes/<model>.dae"
    float wobble = 0.0f;

    glm::vec3 at(float s) const;
};

struct ObjectPreset {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f};
    glm::vec4 waveParams{0.0f};
};

// Every format is read by formatted stream extraction, without validation: tokens are separated by any
// white space, so a file saved with CRLF line ends (a Windows editor's) reads the same as one with LF, and a
// UTF-8 byte-order mark before the first token is skipped. Reading stops at the first token that can't be
// read as what it stands for (a word, or a number too large for a float, where a number belongs: an
// unreadable value), or at the end of the data. `unreadable`, when given, tells the first from the second:
// a person's typing slip from a file that is short or missing, which goes unreported.

// Tour and paths: a count, then that many records. Only complete records are kept: a file shorter than
// its count, or an unreadable value, ends the list before the record it falls in. A missing file or an
// unreadable count gives no records. `complete` tells whether every announced record was read.
std::vector<TourKey> readTour(std::istream& in, bool* complete = nullptr, bool* unreadable = nullptr);
std::vector<FishPath> readFishPaths(std::istream& in, bool* complete = nullptr, bool* unreadable = nullptr);
// Thirteen numbers straight into position, scale, rotation and wave parameters. A missing file, or one
// that ends early, leaves every field it does not reach as it was. An unreadable value sets its own field
// as the stream does for a failed number (0 for a word, the largest float of its sign for a number too
// large) and leaves every later field as it was. True when all thirteen were read.
bool readObjectPreset(std::istream& in, ObjectPreset& preset, bool* unreadable = nullptr);

// The same from files.
std::vector<TourKey> readTour(const std::filesystem::path& file, bool* complete = nullptr,
                              bool* unreadable = nullptr);
std::vector<FishPath> readFishPaths(const std::filesystem::path& file, bool* complete = nullptr,
                                    bool* unreadable = nullptr);
bool readObjectPreset(const std::filesystem::path& file, ObjectPreset& preset, bool* unreadable = nullptr);

// The texts the readers read, three decimals per number.
std::string formatTour(const std::vector<TourKey>& keys);
std::string formatFishPaths(const std::vector<FishPath>& fish);
std::string formatObjectPreset(const ObjectPreset& preset);

// Where a time after the tour start falls: between keys `from` and `from + 1`, `s` of the way along (below
// 0 or above 1 outside the tour). A segment of zero or negative length is crossed at once.
struct TourSegment {
    std::size_t from = 0;
    float s = 0.0f;
};
// Needs at least two times.
TourSegment tourSegmentAt(const std::vector<float>& times, float t);
// The camera's position and front at t, as the tour plays them; time is t.
TourKey tourPoseAt(const std::vector<TourKey>& keys, float t);
