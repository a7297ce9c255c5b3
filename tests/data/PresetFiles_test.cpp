#include "data/PresetFiles.h"

#include "support/CaseNames.h"
#include <cmath>

#include <gtest/gtest.h>
#include <sstream>

namespace {

struct CountCase {
    const char* name;
    const char* text;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class RecordLists : public ::testing::TestWithParam<CountCase> {};

TEST_P(RecordLists, WithoutAUsableCountHoldNoRecords) {
    std::istringstream paths(GetParam().text), tour(GetParam().text);
    bool complete = true;
    EXPECT_TRUE(readFishPaths(paths, &complete).empty());
    EXPECT_FALSE(complete);
    EXPECT_TRUE(readTour(tour, &complete).empty());
    EXPECT_FALSE(complete);
}

INSTANTIATE_TEST_SUITE_P(Counts, RecordLists,
                         ::testing::Values(CountCase{"Empty", ""}, CountCase{"Word", "none"},
                                           CountCase{"Zero", "0 1 2 3"}, CountCase{"Negative", "-4"}),
                         caseName<CountCase>);

TEST(FishPaths, KeepOnlyCompleteRecords) {
    std::istringstream in("3\n"
                          "1 2 3  4 5 6  7 8 9  10 11 1.5 Sardine 0.25\n"
                          "-1 -2 -3  0 0 0  1 1 1  2 3 2 Tang 0\n"
                          "5 5 5  6 6 6  7 7\n");
    bool complete = true;
    const std::vector<FishPath> fish = readFishPaths(in, &complete);
    EXPECT_FALSE(complete);
    ASSERT_EQ(fish.size(), 2u);
    EXPECT_EQ(fish[0].p0, glm::vec3(1, 2, 3));
    EXPECT_EQ(fish[0].p2, glm::vec3(7, 8, 9));
    EXPECT_EQ(fish[0].delay, 10.0f);
    EXPECT_EQ(fish[0].duration, 11.0f);
    EXPECT_EQ(fish[0].scale, 1.5f);
    EXPECT_EQ(fish[0].model, "Sardine");
    EXPECT_EQ(fish[0].wobble, 0.25f);
    EXPECT_EQ(fish[1].model, "Tang");
    EXPECT_EQ(fish[0].at(0.5f), glm::vec3(4, 5, 6));
}

TEST(ObjectPresets, ANumberThatCannotBeReadLeavesItAndEveryLaterFieldAsTheyWere) {
    ObjectPreset preset{{0, 5, -30}, {1, 1, 1}, {0, 0, 0}, {6.0f, 0.1f, 0.1f, 0.0f}};
    std::istringstream in("1 2 3  4 5 6  0.25");
    EXPECT_FALSE(readObjectPreset(in, preset));
    EXPECT_EQ(preset.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(preset.scale, glm::vec3(4, 5, 6));
    EXPECT_EQ(preset.rotation, glm::vec3(0.25f, 0, 0));
    EXPECT_EQ(preset.waveParams, glm::vec4(6.0f, 0.1f, 0.1f, 0.0f));

    ObjectPreset kept = preset;
    EXPECT_FALSE(readObjectPreset(std::filesystem::path("res/presets/NoSuchPresetForTheTests.txt"), kept));
    EXPECT_EQ(kept.position, preset.position);
    EXPECT_EQ(kept.waveParams, preset.waveParams);
}

// What the generator writes is what the scene reads back, to the three decimals written.
TEST(PresetWriters, WriteWhatTheReadersReadBack) {
    const ObjectPreset preset{
        {-5.9f, -4.3f, 3.2f}, {0.45f, 0.47f, 0.47f}, {-0.04f, 3.5f, -0.0f}, {1.47f, 0.08f, 0.358f, 3.405f}};
    const std::string text = formatObjectPreset(preset);
    EXPECT_EQ(text, "-5.900 -4.300 3.200\n0.450 0.470 0.470\n-0.040 3.500 0.000\n1.470 0.080 0.358 3.405\n");
    std::istringstream presetIn(text);
    ObjectPreset read;
    ASSERT_TRUE(readObjectPreset(presetIn, read));
    EXPECT_EQ(read.position, preset.position);
    EXPECT_EQ(read.waveParams, preset.waveParams);

    const std::vector<TourKey> tour = {{{0, 10, 0}, {0, 0, -1}, 0.0f}, {{1, 2, 3}, {1, 0, 0}, 4.5f}};
    std::istringstream tourIn(formatTour(tour));
    bool complete = false;
    const std::vector<TourKey> tourRead = readTour(tourIn, &complete);
    EXPECT_TRUE(complete);
    ASSERT_EQ(tourRead.size(), 2u);
    EXPECT_EQ(tourRead[1].position, tour[1].position);
    EXPECT_EQ(tourRead[1].time, 4.5f);

    FishPath path;
    path.p1 = {1, 2, 3};
    path.scale = 0.5f;
    path.model = "Tang";
    std::istringstream pathsIn(formatFishPaths({path, path}));
    const std::vector<FishPath> pathsRead = readFishPaths(pathsIn, &complete);
    EXPECT_TRUE(complete);
    ASSERT_EQ(pathsRead.size(), 2u);
    EXPECT_EQ(pathsRead[1].p1, path.p1);
    EXPECT_EQ(pathsRead[1].model, "Tang");
}

TEST(TourSegments, FindTheKeysAroundATimeAndCrossEmptySegmentsAtOnce) {
    const std::vector<float> times = {0, 2, 2, 6};
    struct Case {
        float t;
        std::size_t from;
        float s;
    };
    for (const Case c : {Case{1, 0, 0.5f}, Case{0, 0, 0}, Case{2, 2, 0}, Case{5, 2, 0.75f}, Case{8, 2, 1.5f},
                         Case{-2, 0, -1}})
        EXPECT_EQ(tourSegmentAt(times, c.t).from, c.from) << c.t;
    EXPECT_EQ(tourSegmentAt({0, 2, 2, 6}, 5.0f).s, 0.75f);
    EXPECT_EQ(tourSegmentAt({3, 3}, 3.0f).s, 1.0f); // a segment of no length
    EXPECT_TRUE(
        std::isfinite(tourPoseAt({{{0, 0, 0}, {0, 0, 1}, 3}, {{1, 1, 1}, {1, 0, 0}, 3}}, 3.0f).position.x));
    EXPECT_EQ(tourPoseAt({{{0, 0, 0}, {0, 0, 1}, 0}, {{4, 0, 0}, {1, 0, 0}, 2}}, 1.0f).position,
              glm::vec3(2, 0, 0));
}
} // namespace
