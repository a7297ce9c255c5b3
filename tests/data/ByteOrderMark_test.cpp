#include "data/ByteOrderMark.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {
struct MarkCase {
    const char* name;
    std::string text;
    std::string rest; // what a reader meets after the skip
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class ByteOrderMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMarks, AreSkippedWhereTheTextBeginsAndNowhereElse) {
    std::istringstream in(GetParam().text);
    skipByteOrderMark(in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ByteOrderMarks,
    ::testing::Values(MarkCase{"BeforeTheText",
                               "\xEF\xBB\xBF"
                               "17\n",
                               "17\n"},
                      MarkCase{"Alone", "\xEF\xBB\xBF", ""}, MarkCase{"None", "17\n", "17\n"},
                      MarkCase{"Empty", "", ""},
                      MarkCase{"TwiceOnlyTheFirst", "\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF"},
                      MarkCase{"CutShortStaysWhole",
                               "\xEF\xBB"
                               "17",
                               "\xEF\xBB"
                               "17"},
                      MarkCase{"CutShortAtTheEndStaysWhole", "\xEF\xBB", "\xEF\xBB"},
                      MarkCase{"AfterWhiteSpaceStays", " \xEF\xBB\xBF", " \xEF\xBB\xBF"}),
    caseName<MarkCase>);
} // namespace
