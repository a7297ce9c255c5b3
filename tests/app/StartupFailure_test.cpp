/*
 * Compares the whole text boxText returns with an expected string, for a table of line lists. The
 * expected strings are built from boxRows and boxRowLength with the same small helpers as the
 * input, so the cases move with those limits. Together they pin down when rows are counted instead
 * of shown, and where a long row is cut.
 */
#include "app/StartupFailure.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Counting starts at 1, so a shorter list is the beginning of a longer one. The log case needs
// this: its two log rows leave room for just the first boxRows - 2 numbered lines.
std::vector<std::string> numbered(std::size_t count, const std::string& stem = "line ") {
    std::vector<std::string> lines;
    for (std::size_t i = 1; i <= count; ++i)
        lines.push_back(stem + std::to_string(i));
    return lines;
}

// Ends the last row with a newline too, as boxText does; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// Takes rows by value, so the shared logRows stays unchanged.
std::vector<std::string> plus(std::vector<std::string> rows, const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

struct BoxCase {
    std::string name;
    std::vector<std::string> lines;
    std::string shown;
    friend void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }
};

// The failure's lines as three printed lines; a compile log printed as one line of several rows.
const std::vector<std::string> windowFailure{"Failed to create GLFW window",
                                             "Reason: GLX: Failed to create context: GLXBadFBConfig",
                                             "Brinelore needs OpenGL 4.6 and a current graphics driver"};
// Ends without a newline, so the log's first row continues on the same row.
const std::string compileFailed = "Fragment shader compilation failed @ res/shaders/ocean.frag - ";
const std::vector<std::string> logRows{compileFailed + "0:12(3): error: `x' undeclared",
                                       "0:13(1): error: syntax error"};
// A row whose last character within the length takes two bytes.
const std::string longestRow = std::string(boxRowLength - 1, 'a') + "é";

class BoxText : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxText, HoldsAReadableNumberOfRowsOfAReadableLength) {
    EXPECT_EQ(boxText(GetParam().lines), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BoxText,
    ::testing::Values(
        BoxCase{"a_few_lines_as_printed", windowFailure, joined(windowFailure)},
        BoxCase{"the_rows_it_holds_all_shown", numbered(boxRows), joined(numbered(boxRows))},
        BoxCase{"one_row_more_shown_rather_than_named", numbered(boxRows + 1), joined(numbered(boxRows + 1))},
        BoxCase{"rows_past_the_first_named_by_their_number", numbered(boxRows + 7),
                joined(numbered(boxRows)) + "…and 7 more lines\n"},
        BoxCase{"a_log_counted_by_its_rows_without_its_closing_end_of_line",
                plus({logRows[0] + "\n" + logRows[1] + "\n"}, numbered(boxRows)),
                joined(plus(logRows, numbered(boxRows - 2))) + "…and 2 more lines\n"},
        BoxCase{"an_empty_line_kept_as_a_row", {"", "after"}, "\nafter\n"},
        BoxCase{"a_long_row_cut_after_whole_characters", {longestRow + "tail"}, longestRow + "…\n"},
        BoxCase{"a_row_of_the_longest_length_whole", {longestRow}, longestRow + "\n"},
        BoxCase{"no_lines_no_text", {}, ""}),
    caseName<BoxCase>);
} // namespace
