#include "data/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

namespace {
// The defines the shaders are built with, by name, as the text after the name.
std::map<std::string, std::string> definedFigures() {
    std::map<std::string, std::string> figures;
    std::istringstream lines(worldDefines());
    std::string directive, name, value;
    while (lines >> directive >> name >> value) {
        EXPECT_EQ(directive, "#define");
        figures[name] = value;
    }
    return figures;
}
} // namespace

// A shader's figure is the world's exactly: the text reads back as the same float, and it is a GLSL
// float literal.
TEST(WorldDefines, GiveTheShadersTheWorldsFiguresExactly) {
    const std::map<std::string, float> expected = {{"SEABED_HALF_WIDTH", seabedHalfWidth},
                                                   {"SEABED_CELL_SIZE", seabedCellSize},
                                                   {"MURK_REACH", murkReach}};
    const std::map<std::string, std::string> figures = definedFigures();
    ASSERT_EQ(figures.size(), expected.size());
    for (const auto& [name, value] : expected) {
        ASSERT_EQ(figures.count(name), 1u) << name;
        const std::string& text = figures.at(name);
        EXPECT_NE(text.find_first_of(".e"), std::string::npos) << name << " " << text;
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << name << " " << text;
    }
}
