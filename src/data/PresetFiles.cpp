/*
 * Turns the scene's preset text into structs and back, and finds the camera's pose at a given tour
 * time. The path overloads open a file and pass its stream on to the stream overloads, which read
 * through one Fields object that holds the unreadable flag. The text carries no field names, so
 * each reader's field order has to match its format function. Playback goes from tourPoseAt
 * through tourSegmentAt to a linear blend of two neighbouring keys.
 */
#include "data/PresetFiles.h"

#include "data/Bezier.h"
#include "data/ByteOrderMark.h"

#include <cstdio>
#include <fstream>

namespace {
std::string number(float v) {
    char text[32];
    // Never "-0.000": a zero of either sign is written as 0.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v) == 0.0 ? 0.0 : static_cast<double>(v));
    return text;
}

std::string numbers(const glm::vec3& v) {
    return number(v.x) + " " + number(v.y) + " " + number(v.z);
}

// Formatted extraction field by field, which tells the end of the data from a token that can't be read.
// Either stops the reading; a field at the end of the data is left as it was, as extraction leaves it.
class Fields {
  public:
    explicit Fields(std::istream& stream) : in(stream) { skipByteOrderMark(in); }

    template <class T> Fields& operator>>(T& field) {
        // A file that could not be opened has failbit without eofbit; going on would take the
        // extraction branch and call a missing file unreadable.
        if (!in) return *this;
        // White space is eaten first, so that trailing blanks count as the end of the data and not
        // as a bad token. Meeting the end here need not set failbit, hence the line below.
        if ((in >> std::ws).eof()) {
            in.setstate(std::ios::failbit);
        } else if (!(in >> field)) {
            unreadable = true;
        }
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(in); }

    // Hands the outcome to the caller's flag, when it asked for one.
    void tell(bool* flag) const {
        if (flag != nullptr) *flag = unreadable;
    }

  private:
    std::istream& in;
    bool unreadable = false;
};

// Reads the count and then records while they are complete.
template <class Record, class ReadOne>
std::vector<Record> readRecords(std::istream& in, bool* complete, bool* unreadable, ReadOne readOne) {
    Fields fields(in);
    std::vector<Record> records;
    long long announced = 0;
    if (!(fields >> announced) || announced < 0) announced = 0;
    for (long long k = 0; k < announced; ++k) {
        Record record;
        // A failed read drops the half-filled record. Nothing is reserved from the count, so a
        // huge count over two records still costs only two.
        if (!readOne(fields, record)) break;
        records.push_back(record);
    }
    // A count of 0 is reported as incomplete, although nothing was left unread.
    if (complete != nullptr) *complete = announced > 0 && static_cast<long long>(records.size()) == announced;
    fields.tell(unreadable);
    return records;
}
} // namespace

glm::vec3 FishPath::at(float s) const {
    return bezierPoint(p0, p1, p2, s);
}

std::vector<TourKey> readTour(std::istream& in, bool* complete, bool* unreadable) {
    return readRecords<TourKey>(in, complete, unreadable, [](Fields& stream, TourKey& k) {
        return static_cast<bool>(stream >> k.position.x >> k.position.y >> k.position.z >> k.front.x >>
                                 k.front.y >> k.front.z >> k.time);
    });
}

std::vector<FishPath> readFishPaths(std::istream& in, bool* complete, bool* unreadable) {
    return readRecords<FishPath>(in, complete, unreadable, [](Fields& stream, FishPath& f) {
        // The model is read as one word: a name with a space would leave its second word to be
        // read as wobble.
        return static_cast<bool>(stream >> f.p0.x >> f.p0.y >> f.p0.z >> f.p1.x >> f.p1.y >> f.p1.z >>
                                 f.p2.x >> f.p2.y >> f.p2.z >> f.delay >> f.duration >> f.scale >> f.model >>
                                 f.wobble);
    });
}

bool readObjectPreset(std::istream& in, ObjectPreset& p, bool* unreadable) {
    Fields fields(in);
    fields >> p.position.x >> p.position.y >> p.position.z;
    fields >> p.scale.x >> p.scale.y >> p.scale.z;
    fields >> p.rotation.x >> p.rotation.y >> p.rotation.z;
    fields >> p.waveParams.x >> p.waveParams.y >> p.waveParams.z >> p.waveParams.w;
    fields.tell(unreadable);
    return static_cast<bool>(fields);
}

std::vector<TourKey> readTour(const std::filesystem::path& file, bool* complete, bool* unreadable) {
    std::ifstream in(file);
    return readTour(in, complete, unreadable);
}

std::vector<FishPath> readFishPaths(const std::filesystem::path& file, bool* complete, bool* unreadable) {
    std::ifstream in(file);
    return readFishPaths(in, complete, unreadable);
}

bool readObjectPreset(const std::filesystem::path& file, ObjectPreset& preset, bool* unreadable) {
    std::ifstream in(file);
    return readObjectPreset(in, preset, unreadable);
}

std::string formatTour(const std::vector<TourKey>& keys) {
    std::string text = std::to_string(keys.size()) + "\n";
    for (const TourKey& k : keys)
        text += numbers(k.position) + "   " + numbers(k.front) + "   " + number(k.time) + "\n";
    return text;
}

std::string formatFishPaths(const std::vector<FishPath>& fish) {
    std::string text = std::to_string(fish.size()) + "\n";
    for (const FishPath& f : fish)
        text += numbers(f.p0) + "   " + numbers(f.p1) + "   " + numbers(f.p2) + "   " + number(f.delay) +
                " " + number(f.duration) + " " + number(f.scale) + " " + f.model + " " + number(f.wobble) +
                "\n";
    return text;
}

std::string formatObjectPreset(const ObjectPreset& p) {
    return numbers(p.position) + "\n" + numbers(p.scale) + "\n" + numbers(p.rotation) + "\n" +
           number(p.waveParams.x) + " " + number(p.waveParams.y) + " " + number(p.waveParams.z) + " " +
           number(p.waveParams.w) + "\n";
}

TourSegment tourSegmentAt(const std::vector<float>& times, float t) {
    std::size_t k = 0;
    while (k < times.size() && times[k] <= t)
        ++k;
    // k is the first key later than t. With times 0, 2, 6: t = 3 gives k = 2, from = 1 and s =
    // 1/4; t = 7 runs off the end and keeps the last segment with s = 5/4; t = -1 gives from = 0
    // and s = -1/2. With fewer than two times the indices would leave the vector.
    const std::size_t i = k == times.size() ? times.size() - 2 : (k == 0 ? 0 : k - 1);
    const float span = times[i + 1] - times[i];
    // Between sorted keys the chosen span is positive; zero turns up at or past two equal last
    // times, or before two equal first ones.
    return {i, span > 0.0f ? (t - times[i]) / span : 1.0f};
}

TourKey tourPoseAt(const std::vector<TourKey>& keys, float t) {
    if (keys.empty()) return {};
    if (keys.size() == 1) return keys[0];
    std::vector<float> times;
    for (const TourKey& k : keys)
        times.push_back(k.time);
    const TourSegment segment = tourSegmentAt(times, t);
    const TourKey& a = keys[segment.from];
    const TourKey& b = keys[segment.from + 1];
    // s is not clamped, so past the last key the motion carries on in a straight line: s = 5/4
    // weighs a by -1/4 and b by 5/4.
    return {a.position * (1.0f - segment.s) + b.position * segment.s,
            a.front * (1.0f - segment.s) + b.front * segment.s, t};
}
