/*
 * Finds the pair of keys around a time and blends two rotations by a factor such as that search
 * yields.
 */
#include "data/Keyframes.h"

#include <cfloat>
#include <cmath>

KeySpan findKeySpan(const std::vector<float>& times, std::size_t count, float t) {
    KeySpan span;
    std::size_t i = 0;
    while (i < count && !(times[i] > t))
        ++i;
    if (i == count) {
        span.index = span.next = count - 1;
        return span;
    }
    span.index = i == 0 ? 0 : i - 1;
    // With a single key the modulo wraps next to 0, so gap and factor are 0.
    span.next = (span.index + 1) % count;
    const float gap = times[span.next] - times[span.index];
    span.factor = gap != 0.0f ? (t - times[span.index]) / gap : 0.0f;
    return span;
}

glm::quat blendRotation(glm::quat q0, glm::quat q1, float factor) {
    float d = q0.w * q1.w + q0.x * q1.x + q0.y * q1.y + q0.z * q1.z;
    if (d < 0.0f) {
        q1 = -q1;
        d = -d;
    }
    // Near d = 1 the sine below approaches zero and could not be divided by.
    if (d > 1.0f - FLT_EPSILON) return q0 * (1.0f - factor) + q1 * factor;
    const float a = std::acos(d);
    return (q0 * std::sin((1.0f - factor) * a) + q1 * std::sin(factor * a)) / std::sin(a);
}
