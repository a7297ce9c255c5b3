#include "data/Swell.h"

#include "data/Seabed.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

namespace {
constexpr float twoPi = 6.28318531f;

float theta(const SwellWave& w, glm::vec2 rest, float time) {
    return w.wavenumber() * glm::dot(w.direction(), rest) - w.angularFrequency() * time + w.phase;
}

// The horizontal sway of the point resting at `rest`: all the height's inversion needs.
glm::vec2 sway(glm::vec2 rest, float time, float footprint) {
    glm::vec2 sum(0.0f);
    for (const SwellWave& w : swellWaves) {
        const float h = swellFade(w.wavelength, footprint) * w.amplitude * w.chop;
        sum -= h * std::sin(theta(w, rest, time)) * w.direction();
    }
    return sum;
}
} // namespace

// The longest waves are the swell that has run in from afar, low for their length; the short ones are the
// breeze's own, steeper and choppier, and their crests squeeze together into the whitecaps. No wavelength
// is a simple multiple of another and the headings spread unevenly, so the sum never repeats in view.
const std::array<SwellWave, swellWaveCount> swellWaves = {{
    {swellWindHeading + 0.14f, 31.0f, 0.032f, 1.0f, 0.0f},
    {swellWindHeading - 0.30f, 19.7f, 0.036f, 1.4f, 2.1f},
    {swellWindHeading + 0.45f, 12.3f, 0.040f, 2.0f, 4.4f},
    {swellWindHeading - 0.59f, 8.3f, 0.031f, 2.6f, 1.3f},
    {swellWindHeading + 0.72f, 5.9f, 0.023f, 3.2f, 5.7f},
    {swellWindHeading - 0.16f, 4.4f, 0.016f, 3.6f, 3.2f},
    {swellWindHeading + 1.00f, 3.3f, 0.011f, 3.8f, 0.6f},
}};

glm::vec2 SwellWave::direction() const {
    return glm::vec2(std::cos(heading), std::sin(heading));
}

float SwellWave::wavenumber() const {
    return twoPi / wavelength;
}

float SwellWave::angularFrequency() const {
    return std::sqrt(swellGravity * wavenumber());
}

float SwellWave::speed() const {
    return std::sqrt(swellGravity / wavenumber());
}

float SwellWave::steepness() const {
    return chop * amplitude * wavenumber();
}

float swellFade(float wavelength, float footprint) {
    if (!(footprint > 0.0f)) return 1.0f;
    const float x =
        std::clamp((wavelength / footprint - swellFadeGone) / (swellFadeFull - swellFadeGone), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float swellMeshFootprint(glm::vec2 rest) {
    const float beyond = std::max(std::abs(rest.x), std::abs(rest.y)) - seabedHalfWidth;
    return seabedCellSize * (1.0f + std::max(beyond, 0.0f) / swellRingStretch);
}

int swellFirstFineWave() {
    int first = 0;
    while (first < swellWaveCount && swellFade(swellWaves[static_cast<std::size_t>(first)].wavelength,
                                               seabedCellSize) >= swellGridKeeps)
        ++first;
    return first;
}

float swellRingReach() {
    float longest = 0.0f;
    for (const SwellWave& w : swellWaves)
        longest = std::max(longest, w.wavelength);
    return swellRingStretch * (longest / (swellFadeGone * seabedCellSize) - 1.0f);
}

std::vector<float> swellRingDistances() {
    std::vector<float> distances;
    const float reach = swellRingReach();
    float d = 0.0f;
    while (d < reach) {
        d += seabedCellSize * (1.0f + d / swellRingStretch);
        distances.push_back(std::min(d, reach));
    }
    return distances;
}

float swellFoam(float jacobian) {
    const float x =
        std::clamp((1.0f - jacobian - swellFoamStart) / (swellFoamFull - swellFoamStart), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

SwellPoint swellSurface(glm::vec2 rest, float time, float footprint) {
    // Sums of the displacement and of its derivatives along x and z of the rest point.
    glm::vec2 offset(0.0f);
    float height = 0.0f, lift = 0.0f;
    float xx = 0.0f, xz = 0.0f, zz = 0.0f; // the sway's gradient
    glm::vec2 slope(0.0f);
    for (const SwellWave& w : swellWaves) {
        const float fade = swellFade(w.wavelength, footprint);
        const glm::vec2 d = w.direction();
        const float k = w.wavenumber();
        const float angle = theta(w, rest, time);
        const float c = std::cos(angle), s = std::sin(angle);
        const float a = fade * w.amplitude, h = a * w.chop;
        offset -= h * s * d;
        height += a * c;
        slope += a * k * s * d;
        xx += h * k * d.x * d.x * c;
        xz += h * k * d.x * d.y * c;
        zz += h * k * d.y * d.y * c;
        // The crests are squeezed and the troughs spread, so the surface's mean over the world lies
        // below the rest points' mean by half of chop * amplitude^2 * k; lifted back here.
        lift += 0.5f * fade * fade * w.amplitude * w.amplitude * w.chop * k;
    }
    SwellPoint p;
    p.position = glm::vec3(rest.x + offset.x, waterLevel + lift + height, rest.y + offset.y);
    // The tangents along the rest x and z are (1 - xx, -slope.x, -xz) and (-xz, -slope.y, 1 - zz).
    p.jacobian = (1.0f - xx) * (1.0f - zz) - xz * xz;
    p.normal = glm::normalize(
        glm::vec3(slope.x * (1.0f - zz) + slope.y * xz, p.jacobian, slope.y * (1.0f - xx) + slope.x * xz));
    return p;
}

float swellHeightAt(glm::vec2 world, float time, float footprint, int steps) {
    // An eye without a place or a time still gets a surface, so that no undefined height reaches a frame.
    if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(time)) return waterLevel;
    glm::vec2 rest = world;
    for (int i = 0; i < steps; ++i)
        rest = world - sway(rest, time, footprint);
    return swellSurface(rest, time, footprint).position.y;
}

namespace {
float meanLift() {
    float lift = 0.0f;
    for (const SwellWave& w : swellWaves)
        lift += 0.5f * w.amplitude * w.amplitude * w.chop * w.wavenumber();
    return lift;
}

float amplitudeSum() {
    float sum = 0.0f;
    for (const SwellWave& w : swellWaves)
        sum += w.amplitude;
    return sum;
}

// Nine significant digits give back the same float; a point or an exponent keeps every literal a float.
std::string glslFloat(float v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(9) << v;
    std::string text = out.str();
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

template <typename Field> std::string glslArray(const char* name, Field field) {
    std::string line = "const float " + std::string(name) + "[SWELL_WAVES] = float[SWELL_WAVES](";
    for (int i = 0; i < swellWaveCount; ++i)
        line += (i ? ", " : "") + glslFloat(field(swellWaves[static_cast<std::size_t>(i)]));
    return line + ");\n";
}
} // namespace

float swellHighest() {
    return waterLevel + meanLift() + amplitudeSum();
}

float swellLowest() {
    return waterLevel + meanLift() - amplitudeSum();
}

std::string swellGlsl() {
    std::string text = "#define SWELL_WAVES " + std::to_string(swellWaveCount) + "\n";
    std::string directions = "const vec2 swellDirection[SWELL_WAVES] = vec2[SWELL_WAVES](";
    for (int i = 0; i < swellWaveCount; ++i) {
        const glm::vec2 d = swellWaves[static_cast<std::size_t>(i)].direction();
        directions += (i ? ", vec2(" : "vec2(") + glslFloat(d.x) + ", " + glslFloat(d.y) + ")";
    }
    text += directions + ");\n";
    text += glslArray("swellWavelength", [](const SwellWave& w) { return w.wavelength; });
    text += glslArray("swellWavenumber", [](const SwellWave& w) { return w.wavenumber(); });
    text += glslArray("swellAngularFrequency", [](const SwellWave& w) { return w.angularFrequency(); });
    text += glslArray("swellAmplitude", [](const SwellWave& w) { return w.amplitude; });
    text += glslArray("swellChop", [](const SwellWave& w) { return w.chop; });
    text += glslArray("swellPhase", [](const SwellWave& w) { return w.phase; });
    const std::pair<const char*, float> scalars[] = {
        {"swellWaterLevel", waterLevel},   {"swellFadeFull", swellFadeFull},
        {"swellFadeGone", swellFadeGone},  {"swellFoamStart", swellFoamStart},
        {"swellFoamFull", swellFoamFull},  {"swellRingStretch", swellRingStretch},
        {"swellCellSize", seabedCellSize}, {"swellHalfWidth", seabedHalfWidth},
        {"swellHighest", swellHighest()},
    };
    for (const auto& [name, value] : scalars)
        text += "const float " + std::string(name) + " = " + glslFloat(value) + ";\n";
    text += "#define SWELL_INVERSION_STEPS " + std::to_string(swellInversionSteps) + "\n";
    text += "#define SWELL_FIRST_FINE_WAVE " + std::to_string(swellFirstFineWave()) + "\n";
    return text;
}
