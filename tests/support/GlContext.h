// Shared OpenGL 4.6 core context for GL tests: a hidden window on the test display, with debug output
// that fails the running test on any GL error unless the test says it expects some.
#pragma once

#include <gtest/gtest.h>
#include <string>

struct GLFWwindow;

// The hidden test window; created once per test program, on first use.
GLFWwindow* testWindow();

class GlTest : public ::testing::Test {
  protected:
    // Fixtures of derived tests may hold GL objects as members; the context must exist before they are built.
    GlTest();
    void SetUp() override;
    void TearDown() override;
};

// While alive, GL errors are counted instead of failing the test (for tests of failure paths).
class ExpectGlErrors {
  public:
    ExpectGlErrors();
    ~ExpectGlErrors();
    int count() const;
};

// Reads a whole text file; empty when it can't be read.
std::string readFile(const std::string& path);
// A fresh empty directory under the build tree for one test's files.
std::string scratchDirectory(const std::string& name);
void writeFile(const std::string& path, const std::string& contents);
