// Shared OpenGL 4.6 core context for GL tests: a hidden window on the test display, with debug output
// that fails the running test on any GL error unless the test says it expects some.
#pragma once

#include "support/Files.h"

#include <gtest/gtest.h>

struct GLFWwindow;

// The hidden test window; created once per test program, on first use.
GLFWwindow* testWindow();

// Another hidden window of its own size with `samples` samples per pixel asked for, current from now on,
// with the same debug output; null if none can be made. The caller destroys it and makes the test window
// current again (GlTest::SetUp does).
GLFWwindow* otherHiddenWindow(int width, int height, int samples);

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
