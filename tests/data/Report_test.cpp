/*
 * Checks where a reported line goes. With no listener set, report prints it with a line end on
 * stdout or stderr; with one set, the listener gets the bare line and its stream instead. The
 * listener outlives a single test, so the tests that set one also remove it before the local list
 * it writes to goes out of scope.
 */
#include "data/Report.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
TEST(Report, PrintsEachLineWithItsEndOfLineOnItsStream) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    report(message::modelFailed("res/models/fishes/Tang.dae"));
    report(message::glError(1281, "invalid value"), ReportStream::Error);
    report(message::tourLoaded(12));
    // Fetching the captured text also ends the capture, and gtest allows just one per stream at a
    // time. The order between the two streams can't be seen here, only the order within stdout.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Failed to load res/models/fishes/Tang.dae\nloaded 12 values\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "GL error: 1281 invalid value\n");
}

TEST(Report, AListenerTakesEveryLineInOrderUntilItIsRemoved) {
    std::vector<std::pair<std::string, ReportStream>> heard;
    const ReportListener previous = setReportListener(
        [&heard](const std::string& line, ReportStream stream) { heard.emplace_back(line, stream); });
    // A listener left behind by an earlier test would show up here.
    EXPECT_FALSE(previous);
    ::testing::internal::CaptureStdout();
    report(message::bonesIgnored("a.dae", 2, 20));
    report(message::shaderCompileFailed("Vertex", "v.vert", "0:1: error"), ReportStream::Out);
    report(message::glError(7, "x"), ReportStream::Error);
    EXPECT_TRUE(setReportListener(nullptr));
    report(message::startupStopped("out of memory"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Start-up stopped: out of memory\n");
    // Stops the test on a wrong count, because the indexing below would read past the end of a
    // shorter list.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].first, "a.dae: 2 bones past the first 20 are ignored");
    EXPECT_EQ(heard[1].first, "Vertex shader compilation failed @ v.vert - 0:1: error");
    EXPECT_EQ(heard[2], std::make_pair(std::string("GL error: 7 x"), ReportStream::Error));
}

// A listener that keeps the lines (the start-up's, for a message box) prints them as report would.
TEST(Report, AListenerCanPrintWhatItHears) {
    std::vector<std::string> kept;
    setReportListener([&kept](const std::string& line, ReportStream stream) {
        // report hands its lines to the listener, so calling it here would bring the line back to
        // this same function.
        printLine(line, stream);
        kept.push_back(line);
    });
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    report(message::modelFailed("res/models/fishes/Tang.dae"));
    report(message::glError(1281, "invalid value"), ReportStream::Error);
    setReportListener(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to load res/models/fishes/Tang.dae\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "GL error: 1281 invalid value\n");
    EXPECT_EQ(kept, (std::vector<std::string>{"Failed to load res/models/fishes/Tang.dae",
                                              "GL error: 1281 invalid value"}));
}
} // namespace
