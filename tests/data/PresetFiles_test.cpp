/*
 * Checks the readers and writers of three text formats (fish paths, tour keys and the thirteen
 * numbers of an object preset) and the lookup of a time on a tour. The two lists begin with a
 * count and report through `complete` whether they were read in full; the object preset reports
 * that by its return value. A separate `unreadable` flag tells a bad token from data that merely
 * ends. Broken texts go through string streams, line ends and byte-order marks through real files,
 * and the writers are checked by reading their output back.
 */
#include "data/PresetFiles.h"

#include "support/CaseNames.h"
#include "support/Files.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <sstream>

namespace {

struct CountCase {
    const char* name;
    const char* text;
    bool unreadable; // a word where the count belongs, not a count of no records or no count at all
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class RecordLists : public ::testing::TestWithParam<CountCase> {};

TEST_P(RecordLists, WithoutAUsableCountHoldNoRecords) {
    // Both readers get a stream of their own, as the first would leave a shared one used up or
    // failed.
    std::istringstream paths(GetParam().text), tour(GetParam().text);
    bool complete = true;
    // The flag starts as the opposite of what is expected, so a reader that doesn't set it fails
    // the test.
    bool unreadable = !GetParam().unreadable;
    EXPECT_TRUE(readFishPaths(paths, &complete, &unreadable).empty());
    EXPECT_FALSE(complete);
    EXPECT_EQ(unreadable, GetParam().unreadable);
    // Turned to the wrong value again, since readFishPaths has just set it.
    unreadable = !GetParam().unreadable;
    EXPECT_TRUE(readTour(tour, &complete, &unreadable).empty());
    EXPECT_FALSE(complete);
    EXPECT_EQ(unreadable, GetParam().unreadable);
}

// "0 1 2 3" and "-4" do have a readable count, just not one that asks for records, so they aren't
// unreadable. A byte-order mark alone counts as an empty file, but two of its three bytes are a
// bad token. That string is written in two pieces because "\xBB3" would be taken as a single,
// longer hex escape.
INSTANTIATE_TEST_SUITE_P(Counts, RecordLists,
                         ::testing::Values(CountCase{"Empty", "", false}, CountCase{"Word", "none", true},
                                           CountCase{"Zero", "0 1 2 3", false},
                                           CountCase{"Negative", "-4", false},
                                           CountCase{"WhiteSpaceOnly", " \r\n\t", false},
                                           CountCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", false},
                                           CountCase{"MarkCutShort",
                                                     "\xEF\xBB"
                                                     "3",
                                                     true}),
                         caseName<CountCase>);

// The count promises three records, but the third ends after eight numbers. The two before it are
// kept and the third is dropped whole, not filled up with defaults.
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
    // The three points lie evenly spaced on one line, so the point halfway along the path is p1
    // itself.
    EXPECT_EQ(fish[0].at(0.5f), glm::vec3(4, 5, 6));
}

// A token that can't be read stops the reading where it stands, as the stream's extraction does.
// No field of it is 0, so that a field set to 0 shows.
const ObjectPreset before{{7, 5, -30}, {1.5f, 1.25f, 1.75f}, {0.1f, 0.2f, 0.3f}, {6.0f, 0.1f, 0.15f, 0.05f}};
// Stream extraction stores the largest float, with the number's sign, when a number doesn't fit,
// and sets the fail bit. The case of -1e999 therefore expects -largest and not 0.
constexpr float largest = std::numeric_limits<float>::max();

struct ObjectPresetCase {
    const char* name;
    const char* text;
    ObjectPreset read; // what `before` holds afterwards
    bool all;
    bool unreadable; // stopped at a value it can't read, not at the end of the data
    friend void PrintTo(const ObjectPresetCase& c, std::ostream* os) { *os << c.name; }
};

class ObjectPresetTokens : public ::testing::TestWithParam<ObjectPresetCase> {};

// Unlike the lists, an object preset is read field by field into an existing value, so a text that
// breaks off leaves a mix of new and old fields.
TEST_P(ObjectPresetTokens, SetWhatTheStreamReadsAndLeaveTheRestAsItWas) {
    const ObjectPresetCase& c = GetParam();
    // A fresh copy for every case, as the reader changes it in place.
    ObjectPreset preset = before;
    std::istringstream in(c.text);
    bool unreadable = !c.unreadable;
    EXPECT_EQ(readObjectPreset(in, preset, &unreadable), c.all);
    EXPECT_EQ(unreadable, c.unreadable);
    EXPECT_EQ(preset.position, c.read.position);
    EXPECT_EQ(preset.scale, c.read.scale);
    EXPECT_EQ(preset.rotation, c.read.rotation);
    EXPECT_EQ(preset.waveParams, c.read.waveParams);
}

// The field whose token is no number becomes 0 and those after it keep their old value: "1.5 oops
// 3" gives the position (1.5, 0, -30). Where the text simply ends, the next field isn't touched,
// so "EndingEarly" has no 0. In "12x 13" the 12 is still read, and the x then spoils the
// thirteenth field. Nothing after the thirteenth number is looked at, so trailing words do no
// harm.
INSTANTIATE_TEST_SUITE_P(
    Texts, ObjectPresetTokens,
    ::testing::Values(
        ObjectPresetCase{"AllThirteen",
                         "1 2 3\n4 5 6\n7 8 9\n10 11 12 13\n",
                         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12, 13}},
                         true,
                         false},
        ObjectPresetCase{"Empty", "", before, false, false},
        ObjectPresetCase{"WhiteSpaceOnly", "\r\n \r\n", before, false, false},
        ObjectPresetCase{"WordAfterAllThirteen",
                         "1 2 3\n4 5 6\n7 8 9\n10 11 12 13\nthe end\n",
                         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12, 13}},
                         true,
                         false},
        ObjectPresetCase{
            "EndingEarly",
            "1 2 3  4 5 6  0.25",
            {{1, 2, 3}, {4, 5, 6}, {0.25f, before.rotation.y, before.rotation.z}, before.waveParams},
            false,
            false},
        ObjectPresetCase{
            "WordFirst",
            "oops 2 3 4 5 6 7 8 9 10 11 12 13",
            {{0, before.position.y, before.position.z}, before.scale, before.rotation, before.waveParams},
            false,
            true},
        ObjectPresetCase{"WordSecond",
                         "1.5 oops 3 4 5 6 7 8 9 10 11 12 13",
                         {{1.5f, 0, before.position.z}, before.scale, before.rotation, before.waveParams},
                         false,
                         true},
        ObjectPresetCase{"WordLast",
                         "1 2 3 4 5 6 7 8 9 10 11 12 end",
                         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12, 0}},
                         false,
                         true},
        ObjectPresetCase{"SignAlone",
                         "1 2 3 - 5 6 7 8 9 10 11 12 13",
                         {{1, 2, 3}, {0, before.scale.y, before.scale.z}, before.rotation, before.waveParams},
                         false,
                         true},
        ObjectPresetCase{"NotANumberWord",
                         "1 2 3 4 nan 6 7 8 9 10 11 12 13",
                         {{1, 2, 3}, {4, 0, before.scale.z}, before.rotation, before.waveParams},
                         false,
                         true},
        ObjectPresetCase{"NumberGluedToAWord",
                         "1 2 3 4 5 6 7 8 9 10 11 12x 13",
                         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12, 0}},
                         false,
                         true},
        ObjectPresetCase{
            "TooLargeForAFloat",
            "1 2 3 4 5 6 -1e999 8 9 10 11 12 13",
            {{1, 2, 3}, {4, 5, 6}, {-largest, before.rotation.y, before.rotation.z}, before.waveParams},
            false,
            true}),
    caseName<ObjectPresetCase>);

TEST(ObjectPresets, AMissingFileLeavesEveryField) {
    ObjectPreset kept = before;
    // Starts as true to show that the reader clears it. The returned false is the only sign of a
    // missing file.
    bool unreadable = true;
    EXPECT_FALSE(readObjectPreset(std::filesystem::path("res/presets/NoSuchPresetForTheTests.txt"), kept,
                                  &unreadable));
    EXPECT_FALSE(unreadable) << "a missing file goes unreported";
    EXPECT_EQ(kept.position, before.position);
    EXPECT_EQ(kept.scale, before.scale);
    EXPECT_EQ(kept.rotation, before.rotation);
    EXPECT_EQ(kept.waveParams, before.waveParams);
}

// The lists keep the records before the first token that can't be read; the record it falls in and every
// later one are dropped.
struct ListCase {
    const char* name;
    const char* text;
    std::size_t kept;
    bool unreadable; // stopped at a value it can't read, not at the end of the data
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class TourTokens : public ::testing::TestWithParam<ListCase> {};

// Each text is broken somewhere, so `complete` must be false in every case; only the number of
// keys kept and the kind of break differ.
TEST_P(TourTokens, KeepTheKeysBeforeTheFirstUnreadableToken) {
    std::istringstream in(GetParam().text);
    bool complete = true;
    bool unreadable = !GetParam().unreadable;
    const std::vector<TourKey> keys = readTour(in, &complete, &unreadable);
    EXPECT_FALSE(complete);
    EXPECT_EQ(unreadable, GetParam().unreadable);
    ASSERT_EQ(keys.size(), GetParam().kept);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // Key k is built from n = k + 1, so the second key is 2 4 6 0 0 -2 8. Values that slipped
        // from one record into another, or records out of order, would show at once.
        const float n = static_cast<float>(k + 1);
        EXPECT_EQ(keys[k].position, glm::vec3(n, 2 * n, 3 * n));
        EXPECT_EQ(keys[k].front, glm::vec3(0, 0, -n));
        EXPECT_EQ(keys[k].time, 4 * n);
    }
}

// In "8s" the 8 still completes the second key, and the s then stops the third, so two keys are
// kept. 1e999 falls inside the second key and leaves only the first. "ShortOfItsCount" is the one
// text here that ends early without a bad token, so its flag is false.
INSTANTIATE_TEST_SUITE_P(
    Texts, TourTokens,
    ::testing::Values(
        ListCase{"WordForTheCount", "three\n1 2 3 0 0 -1 4\n", 0, true},
        ListCase{"WordInTheFirstKey", "3\n1 2 oops 0 0 -1 4\n2 4 6 0 0 -2 8\n", 0, true},
        ListCase{"WordForTheLastTime", "3\n1 2 3 0 0 -1 4\n2 4 6 0 0 -2 8\n3 6 9 0 0 -3 end\n", 2, true},
        ListCase{"NumberGluedToAWord", "3\n1 2 3 0 0 -1 4\n2 4 6 0 0 -2 8s\n3 6 9 0 0 -3 12\n", 2, true},
        ListCase{"TooLargeForAFloat", "3\n1 2 3 0 0 -1 4\n2 4 6 0 1e999 -2 8\n3 6 9 0 0 -3 12\n", 1, true},
        ListCase{"NotANumberWord", "2\n1 2 3 0 0 -1 4\n2 4 inf 0 0 -2 8\n", 1, true},
        ListCase{"ShortOfItsCount", "3\n1 2 3 0 0 -1 4\n2 4 6 0 0\n", 1, false},
        ListCase{"MarkCutShort",
                 "\xEF\xBB"
                 "2\n1 2 3 0 0 -1 4\n2 4 6 0 0 -2 8\n",
                 0, true}),
    caseName<ListCase>);

class FishPathTokens : public ::testing::TestWithParam<ListCase> {};

// The same rule as for the tour, on records that mix numbers with a word.
TEST_P(FishPathTokens, KeepTheFishBeforeTheFirstUnreadableToken) {
    std::istringstream in(GetParam().text);
    bool complete = true;
    bool unreadable = !GetParam().unreadable;
    const std::vector<FishPath> fish = readFishPaths(in, &complete, &unreadable);
    EXPECT_FALSE(complete);
    EXPECT_EQ(unreadable, GetParam().unreadable);
    ASSERT_EQ(fish.size(), GetParam().kept);
    for (std::size_t k = 0; k < fish.size(); ++k) {
        // The points of fish k are multiples of n = k + 1, here p0 = n and p2 = 3n; the name
        // changes after the first fish, so that a mixed-up record shows.
        const float n = static_cast<float>(k + 1);
        EXPECT_EQ(fish[k].p0, glm::vec3(n));
        EXPECT_EQ(fish[k].p2, glm::vec3(3 * n));
        EXPECT_EQ(fish[k].scale, 0.5f);
        EXPECT_EQ(fish[k].model, k == 0 ? "Sardine" : "Tang");
        EXPECT_EQ(fish[k].wobble, 0.25f);
    }
}

// A name can be any word. In "NameMissing" the 0.25 is therefore taken as the name, and the data
// ends where the wobble should be: the record is dropped, but no token was unreadable. 1e40 would
// fit a double but is beyond a float's range of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Texts, FishPathTokens,
    ::testing::Values(
        ListCase{"WordForTheCount", "some\n1 1 1 2 2 2 3 3 3 0 10 0.5 Sardine 0.25\n", 0, true},
        ListCase{"WordInTheFirstPoint",
                 "2\n1 x 1 2 2 2 3 3 3 0 10 0.5 Sardine 0.25\n2 2 2 4 4 4 6 6 6 0 10 0.5 Tang 0.25\n", 0,
                 true},
        ListCase{"WordForTheWobble",
                 "3\n1 1 1 2 2 2 3 3 3 0 10 0.5 Sardine 0.25\n2 2 2 4 4 4 6 6 6 0 10 0.5 Tang 0.25\n"
                 "3 3 3 6 6 6 9 9 9 0 10 0.5 Tang calm\n",
                 2, true},
        ListCase{"NameMissing",
                 "2\n1 1 1 2 2 2 3 3 3 0 10 0.5 Sardine 0.25\n2 2 2 4 4 4 6 6 6 0 10 0.5 0.25\n", 1, false},
        ListCase{"TooLargeForAFloat",
                 "2\n1 1 1 2 2 2 3 3 3 0 10 0.5 Sardine 0.25\n2 2 2 4 4 4 6 6 6 0 1e40 0.5 Tang 0.25\n", 1,
                 true}),
    caseName<ListCase>);

// A preset saved by a Windows editor ends its lines with CR LF; the readers take the CR as the white space
// it is, in names as in numbers. Some editors also begin the file with a UTF-8 byte-order mark, which the
// readers skip. Each case reads one text from files with either line end, with and without the mark.
struct LineEndCase {
    const char* name;
    // The readers return different types; turning each result into text lets one test body compare
    // them all.
    std::string (*read)(const std::filesystem::path& file); // what was read, as the writer prints it
    const char* text;
    friend void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }
};

// Adds the reader's verdict to the text, so that two reads are equal only if they also agree on
// whether the data was complete.
std::string withFlag(const std::string& text, bool whole) {
    return text + (whole ? "(whole)" : "(part)");
}

std::string tourRead(const std::filesystem::path& file) {
    bool complete = false;
    const std::vector<TourKey> keys = readTour(file, &complete);
    return withFlag(formatTour(keys), complete);
}

std::string pathsRead(const std::filesystem::path& file) {
    bool complete = false;
    const std::vector<FishPath> fish = readFishPaths(file, &complete);
    // The names are repeated in brackets so that a CR left at the end of one would stand out
    // before the closing bracket.
    std::string names;
    for (const FishPath& f : fish)
        names += "[" + f.model + "]";
    return withFlag(formatFishPaths(fish) + names, complete);
}

std::string presetRead(const std::filesystem::path& file) {
    // Starts from `before`, which has no zero field, so a number that wasn't read shows up as its
    // old value in the text.
    ObjectPreset preset = before;
    const bool all = readObjectPreset(file, preset);
    return withFlag(formatObjectPreset(preset), all);
}

// Puts a CR before every LF. It expects text with bare LF ends; a CR LF in the input would become
// CR CR LF.
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, CrLfReadsAsLf) {
    const LineEndCase& c = GetParam();
    // Each case has its own directory, and the two tests use different prefixes, so they don't
    // overwrite each other's files.
    const std::string dir = scratchDirectory(std::string("line_ends_") + c.name);
    writeFile(dir + "/lf.txt", c.text);
    writeFile(dir + "/crlf.txt", crlf(c.text));
    // If the helpers translated line ends, both files would be alike and the comparison below
    // would pass without testing anything.
    ASSERT_EQ(readFile(dir + "/crlf.txt"), crlf(c.text)) << "the file keeps its CR bytes";
    const std::string lf = c.read(dir + "/lf.txt");
    // Two reads that failed in the same way would also be equal, so the LF file must first be
    // known to read in full.
    EXPECT_NE(lf.find("(whole)"), std::string::npos) << lf;
    EXPECT_EQ(c.read(dir + "/crlf.txt"), lf);
}

TEST_P(LineEnds, AByteOrderMarkIsSkipped) {
    const LineEndCase& c = GetParam();
    const std::string dir = scratchDirectory(std::string("byte_order_marks_") + c.name);
    const std::string mark = "\xEF\xBB\xBF";
    writeFile(dir + "/lf.txt", c.text);
    writeFile(dir + "/mark_lf.txt", mark + c.text);
    writeFile(dir + "/mark_crlf.txt", mark + crlf(c.text));
    // The plain LF file is the reference for both marked files; the test above checks that it
    // reads as whole.
    const std::string lf = c.read(dir + "/lf.txt");
    EXPECT_EQ(c.read(dir + "/mark_lf.txt"), lf);
    EXPECT_EQ(c.read(dir + "/mark_crlf.txt"), lf);
}

// The texts put line ends where they could matter: directly after a name, between the numbers of
// one key, before the count, and missing after the last number, which then ends with the file.
INSTANTIATE_TEST_SUITE_P(
    Readers, LineEnds,
    ::testing::Values(
        LineEndCase{"Tour", tourRead,
                    "2\n0.000 10.000 0.000   0.000 0.000 -1.000   0.000\n1 2 3 1 0 0 4.5\n"},
        LineEndCase{"TourWithoutTheLastLineEnd", tourRead, "1\n1 2 3 1 0 0 4.5"},
        LineEndCase{"TourWithBlankLines", tourRead, "\n2\n\n1 2 3\n1 0 0\n4.5\n\n5 6 7 0 0 1 9\n\n"},
        LineEndCase{"FishPaths", pathsRead,
                    "2\n1 2 3  4 5 6  7 8 9  10 11 1.5 Sardine 0.25\n-1 -2 -3 0 0 0 1 1 1 2 3 2 Tang 0\n"},
        LineEndCase{"FishNameAtALineEnd", pathsRead, "1\n1 2 3 4 5 6 7 8 9 10 11 1.5 Sardine\n0.25\n"},
        LineEndCase{"ObjectPreset", presetRead, "1 2 3\n4 5 6\n7 8 9\n10 11 12 13\n"},
        LineEndCase{"ObjectPresetOneNumberALine", presetRead, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13"}),
    caseName<LineEndCase>);

// What the generator writes is what the scene reads back, to the three decimals written.
TEST(PresetWriters, WriteWhatTheReadersReadBack) {
    // Every value has at most three decimals, so writing loses nothing and the fields can be
    // compared exactly. The -0.0f must come out as "0.000", without a sign.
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

    // The fields not set here go through the text with their defaults. The model needs a name, as
    // the reader takes the next word for one, whatever it is.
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
    // At time 2 the segment between the two equal keys is passed over and the one starting at key
    // 2 is chosen. Times outside the tour take the first or the last segment.
    for (const Case c : {Case{1, 0, 0.5f}, Case{0, 0, 0}, Case{2, 2, 0}, Case{5, 2, 0.75f}, Case{8, 2, 1.5f},
                         Case{-2, 0, -1}})
        EXPECT_EQ(tourSegmentAt(times, c.t).from, c.from) << c.t;
    // Key 2 is at time 2 and key 3 at time 6, so 5 gives (5 - 2) / (6 - 2) = 0.75.
    EXPECT_EQ(tourSegmentAt({0, 2, 2, 6}, 5.0f).s, 0.75f);
    // With no later segment to move on to, the share of the way is set to 1 instead of being
    // divided by a length of 0.
    EXPECT_EQ(tourSegmentAt({3, 3}, 3.0f).s, 1.0f); // a segment of no length
    // Both keys are at time 3, so a plain division would put a NaN into the position.
    EXPECT_TRUE(
        std::isfinite(tourPoseAt({{{0, 0, 0}, {0, 0, 1}, 3}, {{1, 1, 1}, {1, 0, 0}, 3}}, 3.0f).position.x));
    // Time 1 is halfway between keys at 0 and 2, so x is halfway from 0 to 4.
    EXPECT_EQ(tourPoseAt({{{0, 0, 0}, {0, 0, 1}, 0}, {{4, 0, 0}, {1, 0, 0}, 2}}, 1.0f).position,
              glm::vec3(2, 0, 0));
}
} // namespace
