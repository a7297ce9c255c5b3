// Names of parametrised cases, so that the test list reads as behaviours: each case carries its own name.
#pragma once

#include <gtest/gtest.h>
#include <string>

// For cases with a `name` field made of letters, digits and underscores. Such a case also prints as its name
// (a friend PrintTo), so that the test list shows no byte dump of it.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
