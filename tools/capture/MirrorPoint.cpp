#include "MirrorPoint.h"

std::optional<glm::vec3> mirrorPoint(const glm::vec3& eye, const glm::vec3& light, float level) {
    if (!(eye.y > level) || !(light.y > level)) return std::nullopt;
    // The line from the eye to the light's image below the surface crosses the surface at the mirror point.
    const glm::vec3 image(light.x, 2.0f * level - light.y, light.z);
    const float t = (eye.y - level) / (eye.y - image.y);
    glm::vec3 point = eye + t * (image - eye);
    point.y = level;
    return point;
}

std::optional<glm::vec2> pixelOf(const glm::vec3& point, const glm::mat4& viewProjection, int width,
                                 int height) {
    const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
    if (!(clip.w > 0.0f)) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(height));
}
