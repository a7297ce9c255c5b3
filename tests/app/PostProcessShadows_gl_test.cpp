// The post-processing's shadows under the water from a real shadow map: a flat floor below a blocker's
// step, and a slope that recedes from the light.
#include "app/Frame.h"
#include "support/CaseNames.h"
#include "support/SmallPostProcess.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {
constexpr int pictureSize = 48;
constexpr int mapSize = 64; // a power of two, as the program's 8192: texel corners are exact coordinates
const glm::vec4 nearFar(0.1f, 500.0f, 1.0f, glm::radians(45.0f));
const glm::vec3 lightPosition(0.0f, 40.0f, 0.0f);
const glm::vec3 floorPoint(0.0f, -12.0f, 0.0f);

// Where the ray through the point `ndc` of the matrix `viewProjection`'s clip space meets the plane
// through floorPoint with `normal`; none if it runs along the plane.
std::optional<glm::vec3> onPlane(const glm::mat4& viewProjection, glm::vec2 ndc, const glm::vec3& normal) {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec4 nearEnd = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farEnd = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 from = glm::vec3(nearEnd) / nearEnd.w;
    const glm::vec3 along = glm::vec3(farEnd) / farEnd.w - from;
    const float facing = glm::dot(along, normal);
    if (std::abs(facing) < 1e-9f) return std::nullopt;
    return from + along * (glm::dot(floorPoint - from, normal) / facing);
}

float depthOf(const glm::mat4& viewProjection, const glm::vec3& point) {
    const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
    return clip.z / clip.w * 0.5f + 0.5f;
}

// Which texels of the map hold a blocker between the light and the floor; the rest hold the plane's own
// depth, as the shadow pass would draw the plane. For the pictures fully lit and fully shadowed, the map
// holds the far plane or the blocker everywhere.
enum class Blocker { None, LeftHalf, LowerHalf, Everywhere, FarPlane };

struct Case {
    const char* name;
    float tilt;      // of the plane about the z axis, degrees: 0 is a level floor
    Blocker blocker; // where the map holds a blocker
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class Shadows : public SmallPostProcess, public ::testing::WithParamInterface<Case> {
  protected:
    FrameMatrices m;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    unsigned int shadowMap = 0;

    void SetUp() override {
        GlTest::SetUp();
        makeTarget(pictureSize, pictureSize);
        if (HasFatalFailure()) return;
        const float tilt = glm::radians(GetParam().tilt);
        normal = glm::vec3(std::sin(tilt), std::cos(tilt), 0.0f);
        // Under the water, 10 units from the plane, looking at it straight on.
        m.eye = floorPoint + normal * 10.0f;
        const glm::vec3 up =
            std::abs(normal.y) > 0.9f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::mat4 view = glm::lookAt(m.eye, floorPoint, up);
        const glm::mat4 projection = glm::perspective(nearFar.w, 1.0f, nearFar.x, nearFar.y);
        m.inverseView = glm::inverse(view);
        m.inverseProjection = glm::inverse(projection);
        // The light straight above, its frustum as the frame's, looking at the floor.
        m.lightSpaceMatrix = glm::perspective(glm::radians(60.0f), 1.0f, lightNear, lightFar) *
                             glm::lookAt(lightPosition, floorPoint, glm::vec3(0.0f, 0.0f, -1.0f));

        std::vector<unsigned char> colour(pictureSize * pictureSize * 3, 255);
        std::vector<float> depth(pictureSize * pictureSize, 1.0f);
        for (int y = 0; y < pictureSize; ++y)
            for (int x = 0; x < pictureSize; ++x) {
                const glm::vec2 ndc((x + 0.5f) / pictureSize * 2.0f - 1.0f,
                                    (y + 0.5f) / pictureSize * 2.0f - 1.0f);
                const auto hit = onPlane(projection * view, ndc, normal);
                ASSERT_TRUE(hit.has_value());
                depth[y * pictureSize + x] = depthOf(projection * view, *hit);
            }
        upload(colour, depth);
        glGenTextures(1, &shadowMap);
    }
    void TearDown() override {
        glDeleteTextures(1, &shadowMap);
        SmallPostProcess::TearDown();
    }

    // The blocker 6 units above the floor, nearer the light than any point of it.
    bool blocked(Blocker blocker, int i, int j) const {
        return blocker == Blocker::Everywhere || (blocker == Blocker::LeftHalf && i < mapSize / 2) ||
               (blocker == Blocker::LowerHalf && j < mapSize / 2);
    }

    void fillMap(Blocker blocker) {
        std::vector<float> depths(mapSize * mapSize, 1.0f);
        const float blockerDepth = depthOf(m.lightSpaceMatrix, floorPoint + glm::vec3(0.0f, 6.0f, 0.0f));
        for (int j = 0; j < mapSize; ++j)
            for (int i = 0; i < mapSize; ++i) {
                const glm::vec2 ndc((i + 0.5f) / mapSize * 2.0f - 1.0f, (j + 0.5f) / mapSize * 2.0f - 1.0f);
                const auto hit = onPlane(m.lightSpaceMatrix, ndc, normal);
                const float own =
                    hit.has_value() ? std::clamp(depthOf(m.lightSpaceMatrix, *hit), 0.0f, 1.0f) : 1.0f;
                depths[j * mapSize + i] = blocker == Blocker::FarPlane ? 1.0f
                                          : blocked(blocker, i, j)     ? blockerDepth
                                                                       : own;
            }
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, mapSize, mapSize, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, depths.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float far[] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // The green of the picture with the map holding `blocker`, the shafts left out: the shading is then
    // linear in the share of the light that reaches each point.
    std::vector<int> green(Blocker blocker) {
        fillMap(blocker);
        const std::vector<unsigned char> rgba = drawWith(general, m, nearFar, 0.0f, shadowMap, false);
        std::vector<int> values(pictureSize * pictureSize);
        for (int k = 0; k < pictureSize * pictureSize; ++k)
            values[k] = rgba[k * 4 + 1];
        return values;
    }

    // Where the point a pixel shows lies on the map, in texels.
    glm::vec2 texelOf(int x, int y) const {
        const glm::mat4 viewProjection = glm::inverse(m.inverseProjection) * glm::inverse(m.inverseView);
        const glm::vec2 ndc((x + 0.5f) / pictureSize * 2.0f - 1.0f, (y + 0.5f) / pictureSize * 2.0f - 1.0f);
        const glm::vec3 point = *onPlane(viewProjection, ndc, normal);
        const glm::vec4 clip = m.lightSpaceMatrix * glm::vec4(point, 1.0f);
        return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * static_cast<float>(mapSize);
    }
};

// Against the picture fully lit and fully shadowed, each pixel's share of the light follows the step's
// ramp: one texel wide, between the centres of the texels either side of it. Within 0.04: the three
// pictures are each rounded to 1/255 of a difference of about 75 levels.
TEST_P(Shadows, ReachTheLightAsTheFilteredMapSays) {
    const std::vector<int> lit = green(Blocker::FarPlane);
    const std::vector<int> dark = green(Blocker::Everywhere);
    const Blocker blocker = GetParam().blocker;
    const std::vector<int> shown = green(blocker);
    float worst = 0.0f;
    int onRamp = 0;
    for (int y = 0; y < pictureSize; ++y)
        for (int x = 0; x < pictureSize; ++x) {
            const int k = y * pictureSize + x;
            ASSERT_GT(lit[k] - dark[k], 40) << "the shadow hardly darkens the floor at " << x << ", " << y;
            const float share = static_cast<float>(shown[k] - dark[k]) / static_cast<float>(lit[k] - dark[k]);
            const glm::vec2 texel = texelOf(x, y);
            float expected = 1.0f;
            if (blocker == Blocker::LeftHalf)
                expected = std::clamp(texel.x - (mapSize / 2 - 0.5f), 0.0f, 1.0f);
            if (blocker == Blocker::LowerHalf)
                expected = std::clamp(texel.y - (mapSize / 2 - 0.5f), 0.0f, 1.0f);
            worst = std::max(worst, std::abs(share - expected));
            onRamp += expected > 0.1f && expected < 0.9f ? 1 : 0;
        }
    EXPECT_LE(worst, 0.04f);
    if (blocker != Blocker::None) {
        EXPECT_GE(onRamp, pictureSize * 3) << "the picture crosses the step";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, Shadows,
                         ::testing::Values(Case{"StepAcrossTheMapOnALevelFloor", 0.0f, Blocker::LeftHalf},
                                           Case{"StepUpTheMapOnALevelFloor", 0.0f, Blocker::LowerHalf},
                                           Case{"SlopeRecedingFromTheLightDoesNotShadowItself", 20.0f,
                                                Blocker::None}),
                         caseName<Case>);
} // namespace
