/*
 * Hooks a callback into OpenGL's debug output that counts and reports serious messages.
 */
#include "render/GlDebug.h"

#include "data/Report.h"

#include <glad/gl.h>

namespace {
int errorCount = 0;

// Only builds with debug output install it; the others still compile it, warning-free.
[[maybe_unused]] void GLAD_API_PTR onDebugMessage(GLenum, GLenum type, GLuint id, GLenum severity, GLsizei,
                                                  const GLchar* message, const void*) {
    // Either condition is enough: a high-severity message of another type counts too.
    if (type != GL_DEBUG_TYPE_ERROR && severity != GL_DEBUG_SEVERITY_HIGH) return;
    ++errorCount;
    report(message::glError(id, message), ReportStream::Error);
}
} // namespace

void installGlDebugOutput() {
#ifdef BRINELORE_GL_DEBUG
    if (glDebugMessageCallback == nullptr) return;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous delivery runs the callback within the offending call, on its thread, so the
    // count is current once that call returns.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(onDebugMessage, nullptr);
#endif
}

int glErrorCount() {
    return errorCount;
}
