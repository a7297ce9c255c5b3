#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {
// The running test's own folder: ctest runs each test case as a process of its own, and cases run side by
// side (ctest -j) must not clear each other's files. A suite's set-up, outside any case, takes the suite's.
std::filesystem::path ownFolder() {
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (const ::testing::TestInfo* test = unit.current_test_info())
        return std::filesystem::path(std::string(test->test_suite_name()) + "." + test->name());
    if (const ::testing::TestSuite* suite = unit.current_test_suite()) return suite->name();
    return "outside-tests";
}
} // namespace

std::string scratchDirectory(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(BRINELORE_BINARY_DIR) / "test-scratch" / ownFolder() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
}
