/*
 * Writes the scene's presets as plain text and reads them back. Tours and paths start with a
 * record count, which their readers use to tell a full file from a cut one; an object preset is
 * thirteen numbers with no count. Fields are separated by whitespace alone, so writer and reader
 * must keep the same order. tourPoseAt works on the keys in memory and expects them sorted by
 * time.
 */
#include "assetgen/PresetFiles.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

namespace {

std::string fmt(float v) {
    char buf[32];
    // The comparison is also true for negative zero, which would otherwise be printed as "-0.000".
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v) == 0.0 ? 0.0 : static_cast<double>(v));
    return buf;
}

std::string vec(const glm::vec3& v) {
    return fmt(v.x) + " " + fmt(v.y) + " " + fmt(v.z);
}

} // namespace

std::string formatTour(const std::vector<TourKey>& keys) {
    std::string s = std::to_string(keys.size()) + "\n";
    for (const auto& k : keys)
        s += vec(k.position) + "   " + vec(k.front) + "   " + fmt(k.time) + "\n";
    return s;
}

std::string formatPaths(const std::vector<FishPath>& fish) {
    std::string s = std::to_string(fish.size()) + "\n";
    for (const auto& f : fish) {
        // The model name must be one word, since the reader takes it up to the next whitespace.
        s += vec(f.p0) + "   " + vec(f.p1) + "   " + vec(f.p2) + "   " + fmt(f.delay) + " " +
             fmt(f.duration) + " " + fmt(f.scale) + " " + f.model + " " + fmt(f.wobble) + "\n";
    }
    return s;
}

std::string formatPreset(const ObjectPreset& p) {
    return vec(p.position) + "\n" + vec(p.scale) + "\n" + vec(p.rotation) + "\n" + fmt(p.waveParams.x) + " " +
           fmt(p.waveParams.y) + " " + fmt(p.waveParams.z) + " " + fmt(p.waveParams.w) + "\n";
}

std::vector<TourKey> readTour(const std::filesystem::path& file, bool* complete) {
    std::ifstream in(file);
    int n = 0;
    std::vector<TourKey> keys;
    // An unreadable or negative count becomes 0, which gives an empty list and sets complete to
    // false.
    if (!(in >> n) || n < 0) n = 0;
    for (int i = 0; i < n; ++i) {
        TourKey k{};
        if (!(in >> k.position.x >> k.position.y >> k.position.z >> k.front.x >> k.front.y >> k.front.z >>
              k.time))
            break;
        keys.push_back(k);
    }
    // If five keys are announced and the third is broken, two are returned and complete is false.
    if (complete) *complete = static_cast<int>(keys.size()) == n && n > 0;
    return keys;
}

std::vector<FishPath> readPaths(const std::filesystem::path& file, bool* complete) {
    std::ifstream in(file);
    int n = 0;
    std::vector<FishPath> fish;
    if (!(in >> n) || n < 0) n = 0;
    for (int i = 0; i < n; ++i) {
        FishPath f{};
        if (!(in >> f.p0.x >> f.p0.y >> f.p0.z >> f.p1.x >> f.p1.y >> f.p1.z >> f.p2.x >> f.p2.y >> f.p2.z >>
              f.delay >> f.duration >> f.scale >> f.model >> f.wobble)) {
            break;
        }
        fish.push_back(f);
    }
    if (complete) *complete = static_cast<int>(fish.size()) == n && n > 0;
    return fish;
}

// On failure, fields read before the break have already been overwritten, so p is usable only when
// this returns true.
bool readPreset(const std::filesystem::path& file, ObjectPreset& p) {
    std::ifstream in(file);
    return static_cast<bool>(in >> p.position.x >> p.position.y >> p.position.z >> p.scale.x >> p.scale.y >>
                             p.scale.z >> p.rotation.x >> p.rotation.y >> p.rotation.z >> p.waveParams.x >>
                             p.waveParams.y >> p.waveParams.z >> p.waveParams.w);
}

TourKey tourPoseAt(const std::vector<TourKey>& keys, float t) {
    if (keys.empty()) return {};
    if (keys.size() == 1) return keys[0];
    std::size_t k = 0;
    while (k < keys.size() && keys[k].time <= t)
        ++k;
    // Picks the segment holding t, or the nearest one when t is outside the tour. With keys at 0,
    // 4 and 10, t = 5 uses the second segment with s = 1/6, and t = 12 uses it with s = 1.33,
    // running on past the last key. Neighbouring keys need different times, as their gap is the
    // divisor.
    std::size_t i = k == keys.size() ? keys.size() - 2 : (k == 0 ? 0 : k - 1);
    const std::size_t j = i + 1;
    const float s = (t - keys[i].time) / (keys[j].time - keys[i].time);
    return {keys[i].position * (1 - s) + keys[j].position * s, keys[i].front * (1 - s) + keys[j].front * s,
            t};
}

} // namespace assetgen
