// Writes the Python module of the figures the tests need: figures <path of figures.py>.
#include "app/Frame.h"
#include "app/Window.h"
#include "capture/FrameDriver.h"
#include "data/World.h"
#include "picturecheck/PictureMetrics.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>

namespace {
// The shortest text that reads back as the same float, with a decimal point so Python takes it as one.
std::string number(float value) {
    // std::to_chars writes no terminating zero, so the string is built from the start of the
    // buffer and the end pointer it returns. The shortest form of a float fits well within 32
    // characters.
    char text[32];
    std::string literal(text, std::to_chars(text, text + sizeof text, value).ptr);
    // A whole value such as 20.0f comes out as "20" and becomes "20.0"; "0.5" and "1e-05" already
    // read as floats in Python and stay as they are.
    if (literal.find_first_of(".e") == std::string::npos) literal += ".0";
    return literal;
}
std::string number(int value) {
    return std::to_string(value);
}

// The constant's own type picks the overload of number: an int is written as a Python integer, a
// float with its point or exponent. A double matches neither overload better than the other and
// does not compile, so a new constant has to be one of the two.
template <class T> void write(std::ostream& out, const char* name, T value, const char* what) {
    out << name << " = " << number(value) << "  # " << what << "\n";
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: figures <path of figures.py>\n";
        return 2;
    }
    // Opening truncates a module left by an earlier build, so names dropped from the list below do
    // not linger in it.
    std::ofstream out(argv[1]);
    out << "\"\"\"The figures the program is built with, written by the build (tools/figures) from the C++\n"
           "constants; data/World.h holds the world's. Not to be edited: the next build writes it "
           "again.\"\"\"\n\n";
    write(out, "waterLevel", waterLevel, "the water's surface, world height");
    write(out, "seabedCells", seabedCells, "cells along each side of the seabed's square");
    write(out, "seabedCellSize", seabedCellSize, "units per cell");
    write(out, "seabedHalfWidth", seabedHalfWidth, "from the centre to the seabed's edge");
    write(out, "seabedDepth", seabedDepth, "the seabed's zero height below the water");
    write(out, "seabedLiftRange", seabedLiftRange, "the height of a vertex whose map byte is 255");
    write(out, "seabedSkirtReach", seabedSkirtReach, "how far the skirt reaches past the border");
    write(out, "seabedSkirtFall", seabedSkirtFall, "the depth the skirt's fall tends to");
    write(out, "seabedClearance", seabedClearance, "the eye's least height over the seabed");
    write(out, "flightCeiling", flightCeiling, "the highest the eye flies");
    write(out, "borderMargin", borderMargin, "how far inside the seabed's edges the eye stays");
    write(out, "openSeaReach", openSeaReach, "how far past the grid the water goes on");
    write(out, "maxFogDepth", maxFogDepth, "the haze's full depth");
    write(out, "underWaterViewingDistance", underWaterViewingDistance,
          "how far the eye sees under the water");
    write(out, "murkReach", murkReach, "past it the seabed's skirt is dropped under the water");
    write(out, "timeScale", timeScale, "application seconds per real second");
    write(out, "tourStartDelay", tourStartDelay, "application seconds before the tour starts");
    write(out, "primingTime", primingTime, "the capture tool's first frame, application seconds");
    write(out, "repeating", repeatLevels.repeating, "picturecheck's strength of a repeat seen as a grid");
    // When the path cannot be opened, the stream's error state turns all the writes above into
    // no-ops and is still set here, so the build step ends with status 1.
    return out ? 0 : 1;
}
