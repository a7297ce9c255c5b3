/*
 * Brackets each pass with a timer query of its own and holds the results until they are collected
 * after the frame. Passes must not overlap or nest, because only one elapsed-time query can be
 * active at once and the processor start is a single field.
 */
#include "PassTimer.h"

#include "ProcessClock.h"

#include <glad/gl.h>

PassTimer::PassTimer(bool finishEachPass) : processorPerPass(finishEachPass) {
    glGenQueries(passCount, queries.data());
}

void PassTimer::begin(Pass pass) {
    if (processorPerPass) {
        // Drains earlier work so that it is not charged to this pass.
        glFinish();
        processorStart = processorSeconds();
    }
    glBeginQuery(GL_TIME_ELAPSED, queries[static_cast<int>(pass)]);
    begun[static_cast<int>(pass)] = true;
}

void PassTimer::end(Pass pass) {
    glEndQuery(GL_TIME_ELAPSED);
    if (processorPerPass) {
        glFinish();
        processor[static_cast<int>(pass)] = (processorSeconds() - processorStart) * 1000.0;
    }
}

std::array<double, passCount> PassTimer::processorMilliseconds() {
    const std::array<double, passCount> result = processor;
    processor = {};
    return result;
}

std::array<double, passCount> PassTimer::milliseconds() {
    std::array<double, passCount> result{};
    for (int k = 0; k < passCount; ++k) {
        if (!begun[k]) continue;
        // Clearing the flag keeps a pass that the next frame skips from reporting this frame's
        // time again.
        begun[k] = false;
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries[k], GL_QUERY_RESULT, &nanoseconds);
        result[k] = static_cast<double>(nanoseconds) * 1e-6;
    }
    return result;
}
