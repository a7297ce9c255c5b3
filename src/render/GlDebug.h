// OpenGL debug output for builds that must report every driver error (the test build).
#pragma once

// Enables synchronous debug output and prints every error the driver reports on standard error,
// prefixed "GL error: ". Does nothing unless the build defines BRINELORE_GL_DEBUG.
void installGlDebugOutput();

// Number of errors reported since start-up.
int glErrorCount();
