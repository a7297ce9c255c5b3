#include "data/Seabed.h"
#include "data/Swell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

const SwellWave& longest() {
    return *std::max_element(
        swellWaves.begin(), swellWaves.end(),
        [](const SwellWave& a, const SwellWave& b) { return a.wavelength < b.wavelength; });
}

// A footprint that fades every wave but the longest out entirely and leaves that one partly: the surface
// is then one Gerstner wave alone, whose shape and motion can be checked by hand.
float longestAloneFootprint() {
    float second = 0.0f;
    for (const SwellWave& w : swellWaves)
        if (w.wavelength < longest().wavelength) second = std::max(second, w.wavelength);
    return second / (swellFadeGone - 0.1f);
}

// World heights on a square of `side` around the origin, `count` x `count` points.
std::vector<float> heightsAcross(float side, int count, float time) {
    std::vector<float> heights;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const glm::vec2 p(side * ((i + 0.5f) / count - 0.5f), side * ((j + 0.5f) / count - 0.5f));
            heights.push_back(swellHeightAt(p, time));
        }
    }
    return heights;
}

TEST(SwellTable, IsAGentleBreezesSeaThatNeverFolds) {
    float steepness = 0.0f;
    for (const SwellWave& w : swellWaves) {
        steepness += w.steepness();
        EXPECT_GE(w.wavelength, 3.0f);
        EXPECT_LE(w.wavelength, 40.0f);
        EXPECT_GT(w.amplitude, 0.0f);
        // Round the wind, none against it or across it.
        EXPECT_LT(std::abs(w.heading - swellWindHeading), 1.05f) << w.wavelength;
    }
    // Below 1 the sway's gradient can't turn the surface over; the inversion's convergence rests on it too.
    EXPECT_LT(steepness, 0.4f);
    EXPECT_GT(swellHighest() - swellLowest(), 0.2f);
    EXPECT_LE(swellHighest() - swellLowest(), 0.4f);
}

TEST(SwellTable, WavesRunAtTheDeepWaterSpeedOfTheirLength) {
    for (const SwellWave& w : swellWaves) {
        EXPECT_NEAR(w.angularFrequency() * w.angularFrequency(), swellGravity * w.wavenumber(), 1e-4f);
        EXPECT_NEAR(w.speed(), std::sqrt(swellGravity * w.wavelength / 6.2831853f), 1e-4f);
    }
    // The evaluated crest moves on at that speed along the wave's direction: where it stood, the same
    // height comes back a while later at the point carried on by speed times the while.
    const SwellWave& w = longest();
    const float footprint = longestAloneFootprint();
    for (float dt : {0.25f, 1.0f, 3.7f}) {
        const glm::vec2 rest(3.0f, -2.0f);
        const glm::vec2 on = rest + w.speed() * dt * w.direction();
        const SwellPoint before = swellSurface(rest, 10.0f, footprint);
        const SwellPoint after = swellSurface(on, 10.0f + dt, footprint);
        EXPECT_NEAR(after.position.y, before.position.y, 1e-5f) << dt;
    }
}

TEST(SwellSurface, OneWaveAloneHasItsCrestAndTroughAtItsAmplitudeAndASharperCrest) {
    const SwellWave& w = longest();
    const float footprint = longestAloneFootprint();
    const float kept = swellFade(w.wavelength, footprint);
    ASSERT_GT(kept, 0.2f);
    const float lift = 0.5f * kept * kept * w.amplitude * w.steepness();
    const float time = 4.0f;
    // Where the phase is 0 the crest stands, half a wavelength on the trough.
    const float crestAlong = (w.angularFrequency() * time - w.phase) / w.wavenumber();
    const glm::vec2 crest = crestAlong * w.direction();
    const glm::vec2 trough = crest + 0.5f * w.wavelength * w.direction();
    EXPECT_NEAR(swellSurface(crest, time, footprint).position.y, waterLevel + lift + kept * w.amplitude,
                1e-5f);
    EXPECT_NEAR(swellSurface(trough, time, footprint).position.y, waterLevel + lift - kept * w.amplitude,
                1e-5f);
    // Neither sways sideways, so the world's height there is the same.
    EXPECT_NEAR(swellHeightAt(crest, time, footprint), waterLevel + lift + kept * w.amplitude, 1e-5f);
    EXPECT_NEAR(swellHeightAt(trough, time, footprint), waterLevel + lift - kept * w.amplitude, 1e-5f);
    // A Gerstner crest is narrower than its trough: a quarter wavelength either way of the crest in the
    // world the surface already lies below the mean.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 quarter = crest + side * 0.25f * w.wavelength * w.direction();
        EXPECT_LT(swellHeightAt(quarter, time, footprint), waterLevel) << side;
    }
}

TEST(SwellSurface, CrestsStandAFewTenthsAboveTheTroughsAndTheMeanStaysAtTheWaterLevel) {
    for (float time : {0.0f, 19.0f, 62.0f}) {
        const std::vector<float> h = heightsAcross(200.0f, 400, time);
        const auto [low, high] = std::minmax_element(h.begin(), h.end());
        EXPECT_GE(*high - *low, 0.2f) << time;
        EXPECT_LE(*high - *low, 0.4f) << time;
        EXPECT_LE(*high, swellHighest()) << time;
        EXPECT_GE(*low, swellLowest()) << time;
        double sum = 0.0;
        for (float v : h)
            sum += v;
        // The squeezed crests and spread troughs pull the mean of the rest points' heights 0.004 under the
        // water level; the surface is lifted back by that.
        EXPECT_NEAR(sum / static_cast<double>(h.size()), waterLevel, 1e-3) << time;
    }
    // At one place over a long time, too.
    double sum = 0.0;
    const int samples = 20000;
    for (int i = 0; i < samples; ++i)
        sum += swellHeightAt(glm::vec2(12.0f, -30.0f), 0.05f * static_cast<float>(i));
    EXPECT_NEAR(sum / samples, waterLevel, 1e-3);
}

TEST(SwellSurface, NormalAndJacobianMatchTheDisplacedSurfacesOwnDifferences) {
    const float h = 0.01f;
    for (float footprint : {0.0f, 1.0f, 2.5f}) {
        for (int i = 0; i < 40; ++i) {
            const glm::vec2 rest(-9.0f + 0.53f * static_cast<float>(i), 7.0f - 0.37f * static_cast<float>(i));
            const float time = 0.7f * static_cast<float>(i);
            auto at = [&](glm::vec2 r) { return swellSurface(r, time, footprint).position; };
            const glm::vec3 alongX =
                (at(rest + glm::vec2(h, 0.0f)) - at(rest - glm::vec2(h, 0.0f))) / (2.0f * h);
            const glm::vec3 alongZ =
                (at(rest + glm::vec2(0.0f, h)) - at(rest - glm::vec2(0.0f, h))) / (2.0f * h);
            const glm::vec3 across = glm::cross(alongZ, alongX);
            const SwellPoint p = swellSurface(rest, time, footprint);
            EXPECT_NEAR(glm::length(p.normal), 1.0f, 1e-5f);
            EXPECT_GT(glm::dot(p.normal, glm::normalize(across)), 1.0f - 1e-5f)
                << i << " footprint " << footprint;
            // The Jacobian is the rest area's stretch seen from above: the cross product's upward part.
            EXPECT_NEAR(p.jacobian, across.y, 2e-3f) << i << " footprint " << footprint;
        }
    }
}

TEST(SwellSurface, HeightAtAWorldPointIsTheDisplacedSurfacesThere) {
    for (int i = 0; i < 400; ++i) {
        const glm::vec2 rest(-60.0f + 0.31f * static_cast<float>(i), 45.0f - 0.23f * static_cast<float>(i));
        const float time = 0.11f * static_cast<float>(i);
        const glm::vec3 p = swellSurface(rest, time).position;
        EXPECT_NEAR(swellHeightAt(glm::vec2(p.x, p.z), time), p.y, 1e-4f) << i;
    }
}

TEST(SwellSurface, FoamIsScatteredOverTheMostSqueezedCrests) {
    double area = 0.0, foamy = 0.0, white = 0.0, lowest = 1.0;
    for (int i = 0; i < 600; ++i) {
        for (int j = 0; j < 600; ++j) {
            const SwellPoint p = swellSurface(glm::vec2(-90.0f + 0.3f * i, -90.0f + 0.3f * j), 33.0f);
            // The rest grid's cells cover the world's area stretched by the Jacobian.
            area += p.jacobian;
            foamy += swellFoam(p.jacobian) > 0.0f ? p.jacobian : 0.0;
            white += swellFoam(p.jacobian) >= 1.0f ? p.jacobian : 0.0;
            lowest = std::min<double>(lowest, p.jacobian);
        }
    }
    EXPECT_GT(foamy / area, 0.02);
    EXPECT_LT(foamy / area, 0.10);
    EXPECT_GT(white / area, 0.0005);
    EXPECT_LT(white / area, 0.02);
    EXPECT_GT(lowest, 0.5);
    EXPECT_EQ(swellFoam(1.0f), 0.0f);
    EXPECT_EQ(swellFoam(0.0f), 1.0f);
}

TEST(SwellFade, KeepsWavesOfManyFootprintsAndDropsThoseOfAFew) {
    EXPECT_EQ(swellFade(12.0f, 12.0f / swellFadeFull), 1.0f);
    EXPECT_EQ(swellFade(12.0f, 1.0f), 1.0f);
    EXPECT_EQ(swellFade(12.0f, 12.0f / swellFadeGone), 0.0f);
    EXPECT_EQ(swellFade(12.0f, 100.0f), 0.0f);
    float previous = 1.0f;
    for (float footprint = 1.5f; footprint < 5.0f; footprint += 0.005f) {
        const float kept = swellFade(12.0f, footprint);
        EXPECT_LE(kept, previous);
        EXPECT_LT(previous - kept, 0.01f) << footprint;
        previous = kept;
    }
    // No footprint to speak of keeps everything; an endless one nothing.
    for (float none : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(swellFade(12.0f, none), 1.0f) << none;
    EXPECT_EQ(swellFade(12.0f, std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(SwellFade, LeavesTheStillWaterPastEveryWavesFootprintAndChangesTheSurfaceSmoothlyOnTheWay) {
    const glm::vec2 rest(5.0f, 8.0f);
    const SwellPoint flat = swellSurface(rest, 21.0f, 1.01f * longest().wavelength / swellFadeGone);
    EXPECT_EQ(flat.position, glm::vec3(rest.x, waterLevel, rest.y));
    EXPECT_EQ(flat.normal, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(flat.jacobian, 1.0f);
    float previous = swellHeightAt(rest, 21.0f, 0.0f);
    for (float footprint = 0.02f; footprint < 11.0f; footprint += 0.02f) {
        const float height = swellHeightAt(rest, 21.0f, footprint);
        EXPECT_LT(std::abs(height - previous), 0.002f) << footprint;
        previous = height;
    }
}

TEST(SwellSurface, AnUndefinedPlaceOrTimeGetsTheStillWater) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(swellHeightAt(glm::vec2(nan, 0.0f), 1.0f), waterLevel);
    EXPECT_EQ(swellHeightAt(glm::vec2(0.0f, inf), 1.0f), waterLevel);
    EXPECT_EQ(swellHeightAt(glm::vec2(0.0f, 0.0f), nan), waterLevel);
    EXPECT_TRUE(std::isfinite(swellHeightAt(glm::vec2(1e6f, -1e6f), 1e5f)));
}

// The numbers after `name`'s opening bracket, as GLSL reads them.
std::vector<float> glslNumbers(const std::string& text, const std::string& name) {
    const std::size_t at = text.find("const float " + name + "[SWELL_WAVES] = float[SWELL_WAVES](");
    if (at == std::string::npos) return {};
    std::istringstream in(text.substr(text.find('(', at) + 1));
    in.imbue(std::locale::classic());
    std::vector<float> numbers;
    float v = 0.0f;
    char separator = ',';
    while (separator == ',' && in >> v >> separator)
        numbers.push_back(v);
    return numbers;
}

TEST(SwellGlsl, DeclaresTheTablesOwnFloats) {
    const std::string text = swellGlsl();
    EXPECT_NE(text.find("#define SWELL_WAVES " + std::to_string(swellWaveCount) + "\n"), std::string::npos);
    EXPECT_NE(text.find("#define SWELL_INVERSION_STEPS " + std::to_string(swellInversionSteps) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("#define SWELL_FIRST_FINE_WAVE " + std::to_string(swellFirstFineWave()) + "\n"),
              std::string::npos);
    struct Column {
        const char* name;
        float (*field)(const SwellWave&);
    };
    const Column columns[] = {
        {"swellWavelength", [](const SwellWave& w) { return w.wavelength; }},
        {"swellWavenumber", [](const SwellWave& w) { return w.wavenumber(); }},
        {"swellAngularFrequency", [](const SwellWave& w) { return w.angularFrequency(); }},
        {"swellAmplitude", [](const SwellWave& w) { return w.amplitude; }},
        {"swellChop", [](const SwellWave& w) { return w.chop; }},
        {"swellPhase", [](const SwellWave& w) { return w.phase; }},
    };
    for (const Column& c : columns) {
        const std::vector<float> numbers = glslNumbers(text, c.name);
        ASSERT_EQ(numbers.size(), swellWaves.size()) << c.name;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], c.field(swellWaves[i])) << c.name << " " << i;
    }
    for (const char* name :
         {"swellWaterLevel", "swellFadeFull", "swellFadeGone", "swellFoamStart", "swellFoamFull"})
        EXPECT_NE(text.find("const float " + std::string(name) + " = "), std::string::npos) << name;
    EXPECT_NE(text.find("const vec2 swellDirection[SWELL_WAVES]"), std::string::npos);
}

// The ocean's grid carries the waves before the first fine one all but whole and fades every one from it
// on, so the fragments, which add back only those, miss next to nothing the grid leaves out: the table
// must run from the longest wave to the shortest.
TEST(SwellMesh, TheGridCarriesTheLongWavesWholeAndTheFragmentsAddTheFineOnes) {
    const int first = swellFirstFineWave();
    ASSERT_GT(first, 0);
    ASSERT_LT(first, swellWaveCount);
    for (int i = 0; i < swellWaveCount; ++i) {
        const SwellWave& w = swellWaves[static_cast<std::size_t>(i)];
        if (i > 0) {
            EXPECT_LT(w.wavelength, swellWaves[static_cast<std::size_t>(i - 1)].wavelength) << i;
        }
        const float kept = swellFade(w.wavelength, swellMeshFootprint(glm::vec2(3.0f, -7.0f)));
        EXPECT_EQ(kept >= swellGridKeeps, i < first) << i << " keeps " << kept;
    }
    // Past the border the rings' footprint grows from the grid's without a step.
    EXPECT_EQ(swellMeshFootprint(glm::vec2(seabedHalfWidth, 0.0f)), seabedCellSize);
    EXPECT_GT(swellMeshFootprint(glm::vec2(0.0f, -seabedHalfWidth - 12.0f)), seabedCellSize);
}
} // namespace
