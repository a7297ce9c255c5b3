#include "app/Frame.h"
#include "app/PostProcess.h"
#include "app/Scene.h"
#include "app/Window.h"
#include "data/Letterbox.h"
#include "data/Swell.h"
#include "data/World.h"
#include "render/Framebuffer.h"
#include "render/Shader.h"
#include "support/CaseNames.h"
#include "support/GlContext.h"
#include "support/SmallPostProcess.h"
#include "support/SmallTarget.h"
#include "support/UniformReader.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <GLFW/glfw3.h>

#include <cmath>

#include <vector>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
glm::mat4 numbered(float start) {
    glm::mat4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m[c][r] = start + static_cast<float>(c * 4 + r);
    return m;
}

TEST_F(GlTest, PostProcessSettingsReachTheProgramWithTheTablesValues) {
    const Shader shader("res/shaders/framebuffer.vert", "res/shaders/framebuffer.frag");
    FrameMatrices m;
    m.inverseView = numbered(1.0f);
    m.inverseProjection = numbered(20.0f);
    m.lightSpaceMatrix = numbered(40.0f);
    m.eye = glm::vec3(-7.5f, 3.25f, 12.0f);
    const glm::vec4 nearFar(0.1f, 500.0f, 1.7777778f, 0.7853982f);
    PostProcessInput input;
    input.matrices = m;
    input.nearFar = nearFar;
    input.lightPosition = glm::vec3(0.0f, 60.0f, 75.0f);
    glUseProgram(0);
    PostProcess().writeSettings(shader, input);

    const unsigned int id = shader.id;
    EXPECT_EQ(uniformMat4(id, "iv"), m.inverseView);
    EXPECT_EQ(uniformMat4(id, "ip"), m.inverseProjection);
    EXPECT_FLOAT_EQ(uniformFloat(id, "under_water_viewing_distance"), 45.0f);
    EXPECT_EQ(uniformMat4(id, "lvp"), m.lightSpaceMatrix);
    EXPECT_FLOAT_EQ(uniformFloat(id, "l_near"), 25.0f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "l_far"), 250.0f);
    EXPECT_EQ(uniformInt(id, "volumetric_steps"), 64);
    EXPECT_EQ(uniformVec3(id, "cam_pos"), m.eye);
    EXPECT_EQ(uniformVec3(id, "light_pos"), glm::vec3(0.0f, 60.0f, 75.0f));
    EXPECT_EQ(uniformVec4(id, "near_far"), nearFar);
    EXPECT_FLOAT_EQ(uniformFloat(id, "b"), 0.005f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "max_fog_depth"), 250.0f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "blur_max_depth"), 75.0f);
    EXPECT_EQ(uniformInt(id, "blur_size"), 5);
    EXPECT_EQ(uniformVec3(id, "fog_colour"), glm::vec3(0.8f, 0.8f, 0.8f));
    EXPECT_FLOAT_EQ(uniformFloat(id, "water_tint_exponent"), 0.84f);
    EXPECT_EQ(uniformVec3(id, "water_tint_shallow"), glm::vec3(0.57f, 0.97f, 0.99f));
    EXPECT_EQ(uniformVec3(id, "water_tint_deep"), glm::vec3(0.0f, 0.32f, 0.7f));
    EXPECT_FLOAT_EQ(uniformFloat(id, "water_tint_max_depth"), 4.5f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "attenuation"), 1.0f);
    EXPECT_FLOAT_EQ(uniformFloat(id, "murk_exponent"), 3.0f);
}

// The program the scene really draws with reads the settings it is given (a name it lacks would be
// dropped silently by OpenGL).
TEST_F(GlTest, ScenePostProcessShaderUsesTheSettingsThatShapeThePicture) {
    const Shader shader("res/shaders/framebuffer.vert", "res/shaders/framebuffer.frag");
    ASSERT_NE(shader.id, 0u);
    int linked = 0;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, 1);
    for (const char* name : {"iv",
                             "ip",
                             "under_water_viewing_distance",
                             "lvp",
                             "l_near",
                             "l_far",
                             "volumetric_steps",
                             "cam_pos",
                             "light_pos",
                             "b",
                             "max_fog_depth",
                             "blur_max_depth",
                             "blur_size",
                             "fog_colour",
                             "water_tint_exponent",
                             "water_tint_shallow",
                             "water_tint_deep",
                             "water_tint_max_depth",
                             "attenuation",
                             "murk_exponent",
                             "ct",
                             "screenTex",
                             "depthTex",
                             "shadowDepthTex"})
        EXPECT_GE(glGetUniformLocation(shader.id, name), 0) << name;
}

// Where the edge filter is seen: from above or below the water, a surface whose edge steps one pixel
// sideways every four rows (the rasteriser's staircase of a slanted silhouette) against what lies beside
// it: another surface further off, dark, or the empty background (depth 1), which the pass paints as the
// sky, the open water below the horizon, or the water's own colour under the surface.
struct EdgeScene {
    const char* name;
    float eyeHeight;
    float pitch;       // degrees, up from level
    float besideDepth; // of what lies beside the surface; 1 is the empty background
    int surface;       // the surface's grey, far from what the pass paints beside it
    friend void PrintTo(const EdgeScene& scene, std::ostream* out) { *out << scene.name; }
};

class EdgeSmoothing : public SmallPostProcess, public ::testing::WithParamInterface<EdgeScene> {
  protected:
    static constexpr int size = 48;

    void SetUp() override {
        GlTest::SetUp();
        makeTarget(size, size);
    }

    // The green of the picture drawn with the surface at `surfaceDepth` and the other side, dark, at
    // `otherDepth`, row 0 at the bottom. The main pass leaves the empty background at its clear colour,
    // black. Under the water the light shafts are left out: their beams would vary along a row by more than
    // the ramps' margin.
    std::vector<int> draw(float surfaceDepth, float otherDepth) {
        const EdgeScene& scene = GetParam();
        std::vector<unsigned char> colour(size * size * 3);
        std::vector<float> depth(size * size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool onSurface = x < 16 + y / 4;
                for (int c = 0; c < 3; ++c)
                    colour[(y * size + x) * 3 + c] = static_cast<unsigned char>(onSurface ? scene.surface
                                                                                : otherDepth < 1.0f ? 40
                                                                                                    : 0);
                depth[y * size + x] = onSurface ? surfaceDepth : otherDepth;
            }
        upload(colour, depth);
        FrameMatrices m;
        m.inverseProjection = glm::inverse(glm::perspective(glm::radians(45.0f), 1.0f, 0.1f, 500.0f));
        m.eye = glm::vec3(0.0f, scene.eyeHeight, 0.0f);
        const float pitch = glm::radians(scene.pitch);
        const glm::vec3 ahead(0.0f, std::sin(pitch), -std::cos(pitch));
        m.inverseView = glm::inverse(glm::lookAt(m.eye, m.eye + ahead, glm::vec3(0.0f, 1.0f, 0.0f)));
        const std::vector<unsigned char> rgba =
            drawWith(general, m, glm::vec4(0.1f, 500.0f, 1.0f, 0.785f), 0.0f, 0, false);
        std::vector<int> green(size * size);
        for (int k = 0; k < size * size; ++k)
            green[k] = rgba[k * 4 + 1];
        return green;
    }
};

// The rows in which a pixel lies between the two sides' own levels (taken at the row's ends) by more
// than 12 of 255 on both sides: 8 % of the contrast, far above what the haze or the water changes from one
// pixel to the next (under 1 of 255 here), and a quarter of what a step end takes from its neighbour.
int rowsWithRamps(const std::vector<int>& green, int size) {
    int rows = 0;
    for (int y = 1; y + 1 < size; ++y) {
        const int first = green[y * size];
        const int last = green[y * size + size - 1];
        const int low = std::min(first, last);
        const int high = std::max(first, last);
        bool ramp = false;
        for (int x = 0; x < size; ++x)
            ramp = ramp || (green[y * size + x] > low + 12 && green[y * size + x] < high - 12);
        rows += ramp ? 1 : 0;
    }
    return rows;
}

// A silhouette, where the depth jumps, gets ramps at the ends of its steps (two rows of every four);
// the same step drawn on one surface, like a caustic line on the sand, stays as sharp as it is.
TEST_P(EdgeSmoothing, SilhouetteStepsGetRampsAndStepsOnOneSurfaceStaySharp) {
    EXPECT_GE(rowsWithRamps(draw(0.9f, GetParam().besideDepth), size), (size - 2) / 3);
    EXPECT_EQ(rowsWithRamps(draw(0.95f, 0.95f), size), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, EdgeSmoothing,
    ::testing::Values(EdgeScene{"AboveTheWaterAgainstASurfaceBehind", 10.0f, 0.0f, 0.99f, 200},
                      EdgeScene{"AboveTheWaterAgainstTheSky", 10.0f, 30.0f, 1.0f, 40},
                      EdgeScene{"AboveTheWaterAgainstTheOpenWater", 10.0f, -30.0f, 1.0f, 40},
                      EdgeScene{"UnderTheWaterAgainstASurfaceBehind", -3.0f, 0.0f, 0.99f, 200},
                      EdgeScene{"UnderTheWaterAgainstTheOpenWater", -3.0f, 0.0f, 1.0f, 200}),
    caseName<EdgeScene>);

// The programs built for one side of the water against the scene target's own, on a small picture of
// varied colours and depths seen by a level camera whose near plane ends `rows` pixel rows short of the
// still water level (below the lowest row for an eye above the water, above the top row for one below).
class SidePrograms : public SmallPostProcess {
  protected:
    static constexpr int width = 64;
    static constexpr int height = 36;
    // So near that a pixel row spans less than the ripples' height: the waterline is at its widest.
    static constexpr float nearDistance = 0.001f;
    static constexpr float time = 2.5f;

    void SetUp() override {
        GlTest::SetUp();
        makeTarget(width, height);
        if (HasFatalFailure()) return;
        std::vector<unsigned char> colour(width * height * 3);
        std::vector<float> depth(width * height);
        for (int k = 0; k < width * height; ++k) {
            for (int c = 0; c < 3; ++c)
                colour[k * 3 + c] = static_cast<unsigned char>((k * 37 + c * 91 + (k / width) * 53) % 256);
            depth[k] = k % 7 == 0 ? 1.0f : 0.9f + 0.01f * static_cast<float>(k % 9);
        }
        upload(colour, depth);
    }

    // A level camera whose picture misses the swell's highest crest (above) or deepest trough (below) by
    // `rowsShort` pixel rows.
    static FrameMatrices levelCamera(float rowsShort, bool above) {
        const float halfHeight = nearDistance * std::tan(glm::radians(22.5f));
        const float eyeHeight = halfHeight + rowsShort * 2.0f * halfHeight / static_cast<float>(height);
        return levelCameraAt(glm::vec3(
            0.0f, above ? swellHighest() - waterLevel + eyeHeight : swellLowest() - waterLevel - eyeHeight,
            0.0f));
    }

    // A level camera at the surface where a vertex of the ocean's grid carries it at the draw's time:
    // there the surface as drawn is the wave's own, so the waterline crosses the middle of the picture.
    static FrameMatrices atTheSurface() {
        return levelCameraAt(swellSurface(glm::vec2(0.0f), time, seabedCellSize).position);
    }

    static FrameMatrices levelCameraAt(const glm::vec3& eye) {
        const glm::mat4 projection =
            glm::perspective(glm::radians(45.0f), 16.0f / 9.0f, nearDistance, 500.0f);
        FrameMatrices m;
        m.eye = eye;
        m.inverseView = glm::inverse(glm::lookAt(m.eye, m.eye + glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
        m.inverseProjection = glm::inverse(projection);
        return m;
    }

    std::vector<unsigned char> draw(PostProcess& post, const FrameMatrices& m) {
        return drawWith(post, m, glm::vec4(nearDistance, 500.0f, 16.0f / 9.0f, glm::radians(45.0f)), time);
    }

    static WaterSide sideOf(const FrameMatrices& m) {
        return pictureSide(m.inverseView, m.inverseProjection, m.eye, nearDistance, glm::vec2(width, height),
                           0.0f);
    }
};

// Just past the band the program keeps clear of the swell's reach, the pass draws with the side's program,
// which draws exactly the scene target's picture; at the surface, the pass draws with the general program,
// whose waterline lens the side's program would leave out, and the comparison sees it.
TEST_F(SidePrograms, DrawTheGeneralProgramsPictureWhereTheCameraGivesTheirSide) {
    PostProcess post(target);
    for (const bool above : {true, false}) {
        const WaterSide side = above ? WaterSide::Above : WaterSide::Below;
        SideProgram& built = above ? post.sides.above : post.sides.below;
        ASSERT_EQ(built.side, side);
        ASSERT_NE(built.shader.id, 0u);
        const FrameMatrices clear = levelCamera(waterlineBandPixels + 1.0f, above);
        ASSERT_EQ(sideOf(clear), side);
        EXPECT_EQ(draw(post, clear), draw(general, clear)) << (above ? "above" : "below");
        const FrameMatrices near = atTheSurface();
        EXPECT_EQ(sideOf(near), WaterSide::Both);
        const std::vector<unsigned char> lens = draw(general, near);
        EXPECT_EQ(draw(post, near), lens) << (above ? "above" : "below") << ": not the general program";
        // The side's program in the general one's place shows what drawing it here would lose.
        const Shader both = target.shader;
        target.shader = built.shader;
        const std::vector<unsigned char> withoutLens = draw(general, near);
        target.shader = both;
        EXPECT_NE(withoutLens, lens) << (above ? "above" : "below");
    }
}

// The post-processing of the real scene on screens of other sizes. The test window's framebuffer is
// 1920 x 1080; the size the windowing library reports is set by hand, and only the lower-left part of that
// size is read back.
class ScreenSizes : public GlTest {
  protected:
    void TearDown() override {
        window.framebufferWidth = window.width;
        window.framebufferHeight = window.height;
        GlTest::TearDown();
    }

    static std::vector<unsigned char> readScreen(int width, int height) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                          3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static std::vector<unsigned char> readTexture(unsigned int texture) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(window.width) *
                                          static_cast<std::size_t>(window.height) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return pixels;
    }
};

TEST_F(ScreenSizes, APictureSizedScreenIsDrawnDirectlyAndAnotherGetsThePictureScaledBetweenBlackBars) {
    Scene scene;
    PostProcessInput input;
    input.nearFar = glm::vec4(0.1f, 500.0f, 16.0f / 9.0f, glm::radians(45.0f));
    input.lightPosition = scene.light.position;
    input.shadowMap = scene.shadowTarget.depthTexture;
    const auto pass = [&] { scene.post.draw(scene.sceneTarget, input); };

    // 1920 x 1080: no extra target, the default framebuffer drawn straight, the viewport untouched.
    pass();
    EXPECT_EQ(scene.post.screenTargetStatus, -1);
    EXPECT_EQ(scene.post.screenTarget.fbo, 0u);
    int viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], window.width);
    EXPECT_EQ(viewport[3], window.height);

    // 960 x 720, 4:3: the picture at half size in rows 90 to 629, black below and above.
    window.framebufferWidth = 960;
    window.framebufferHeight = 720;
    pass();
    ASSERT_EQ(scene.post.screenTargetStatus, 0);
    ASSERT_NE(scene.post.screenTarget.fbo, 0u);
    int drawn = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    EXPECT_EQ(drawn, 0) << "ImGui draws next, onto the screen";
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], window.width);
    EXPECT_EQ(viewport[3], window.height);

    const std::vector<unsigned char> screen = readScreen(960, 720);
    const std::vector<unsigned char> picture = readTexture(scene.post.screenTarget.colourTexture);
    auto at = [](const std::vector<unsigned char>& p, int width, int x, int y, int c) {
        return static_cast<int>(
            p[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                  3 +
              static_cast<std::size_t>(c)]);
    };
    int barLevel = 0, redPixels = 0, worst = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 960; ++x) {
            if (at(screen, 960, x, y, 0) > 200 && at(screen, 960, x, y, 1) < 40 &&
                at(screen, 960, x, y, 2) < 40)
                ++redPixels;
            if (y < 90 || y >= 630) {
                for (int c = 0; c < 3; ++c)
                    barLevel = std::max(barLevel, at(screen, 960, x, y, c));
                continue;
            }
            // Halving with linear filtering averages each 2 x 2 block of the picture; one level for rounding.
            for (int c = 0; c < 3; ++c) {
                const int sum = at(picture, 1920, 2 * x, 2 * (y - 90), c) +
                                at(picture, 1920, 2 * x + 1, 2 * (y - 90), c) +
                                at(picture, 1920, 2 * x, 2 * (y - 90) + 1, c) +
                                at(picture, 1920, 2 * x + 1, 2 * (y - 90) + 1, c);
                worst = std::max(worst, std::abs(at(screen, 960, x, y, c) * 4 - sum));
            }
        }
    EXPECT_EQ(barLevel, 0) << "the bars are black";
    EXPECT_EQ(redPixels, 0) << "the red clear colour shows";
    EXPECT_LE(worst, 4 * 1) << "the rectangle shows the picture halved, top at its top";
}
// A screen of another shape whose default framebuffer is multisampled, as a driver's "force
// anti-aliasing" setting makes it: the picture is presented there too, a blit into it being an error.
class MultisampledScreen : public GlTest {
  protected:
    static constexpr int width = 1280;
    static constexpr int height = 800;
    GLFWwindow* screen = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        screen = otherHiddenWindow(width, height, 4);
        ASSERT_NE(screen, nullptr) << "no hidden window with 4 samples";
        // As the program's window leaves it: every pass draws at the picture's size.
        glViewport(0, 0, window.width, window.height);
        window.framebufferWidth = width;
        window.framebufferHeight = height;
    }
    void TearDown() override {
        window.framebufferWidth = window.width;
        window.framebufferHeight = window.height;
        if (screen != nullptr) glfwDestroyWindow(screen);
        GlTest::SetUp(); // the test window's context again
        GlTest::TearDown();
    }

    static int at(const std::vector<unsigned char>& p, int rowLength, int x, int y, int c) {
        return p[(static_cast<std::size_t>(y) * static_cast<std::size_t>(rowLength) +
                  static_cast<std::size_t>(x)) *
                     3 +
                 static_cast<std::size_t>(c)];
    }
};

TEST_F(MultisampledScreen, ShowsThePictureScaledInItsRectangleBetweenBlackBars) {
    int sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    ASSERT_GE(sampleBuffers, 1) << "the test screen has one sample per pixel, so it tests nothing";

    // The post-processing of a picture of stripes and sky, seen from above the water.
    Framebuffer target;
    target.window = &window;
    ASSERT_EQ(target.createPostProcess(postProcessVertexPath, postProcessFragmentPath), 0);
    std::vector<unsigned char> colour(static_cast<std::size_t>(window.width) * window.height * 3);
    std::vector<float> depth(static_cast<std::size_t>(window.width) * window.height);
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            const std::size_t k = static_cast<std::size_t>(y) * window.width + x;
            for (int c = 0; c < 3; ++c)
                colour[k * 3 + c] = static_cast<unsigned char>(60 + ((x / 40 + y / 30 + c) % 3) * 60);
            depth[k] = (x / 200) % 2 == 0 ? 0.99f : 1.0f;
        }
    glBindTexture(GL_TEXTURE_2D, target.colourTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, window.width, window.height, GL_RGB, GL_UNSIGNED_BYTE,
                    colour.data());
    glBindTexture(GL_TEXTURE_2D, target.depthTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, window.width, window.height, GL_DEPTH_COMPONENT, GL_FLOAT,
                    depth.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    PostProcess post(target);
    FrameMatrices m;
    m.eye = glm::vec3(0.0f, 10.0f, 0.0f);
    m.inverseView =
        glm::inverse(glm::lookAt(m.eye, glm::vec3(0.0f, 10.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    m.inverseProjection = glm::inverse(glm::perspective(glm::radians(45.0f), 16.0f / 9.0f, 0.1f, 500.0f));
    PostProcessInput input;
    input.matrices = m;
    input.nearFar = glm::vec4(0.1f, 500.0f, 16.0f / 9.0f, glm::radians(45.0f));
    input.lightPosition = glm::vec3(0.0f, 60.0f, 75.0f);
    input.shadowMap = target.waterDepthTexture;
    post.draw(target, input);
    ASSERT_EQ(post.screenTargetStatus, 0);

    std::vector<unsigned char> shown(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, shown.data());
    std::vector<unsigned char> picture(static_cast<std::size_t>(window.width) * window.height * 3);
    glBindTexture(GL_TEXTURE_2D, post.screenTarget.colourTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    glBindTexture(GL_TEXTURE_2D, 0);

    // 1280 x 720 between bars of 40 rows. Each pixel shows the picture filtered linearly at its place,
    // 1.5 texels a pixel: within 3 of 255 for the rounding of the filter's weights and of the result.
    const ScreenRectangle r = letterbox(width, height, window.width, window.height);
    ASSERT_EQ(r.y, 40);
    ASSERT_EQ(r.height, 720);
    int barLevel = 0, blackOrRed = 0, worst = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (y < r.y || y >= r.y + r.height) {
                for (int c = 0; c < 3; ++c)
                    barLevel = std::max(barLevel, at(shown, width, x, y, c));
                continue;
            }
            const int red = at(shown, width, x, y, 0), green = at(shown, width, x, y, 1),
                      blue = at(shown, width, x, y, 2);
            if (std::max(red, std::max(green, blue)) < 16 || (red > 200 && green < 40 && blue < 40))
                ++blackOrRed;
            const float u = (static_cast<float>(x - r.x) + 0.5f) * 1.5f - 0.5f;
            const float v = (static_cast<float>(y - r.y) + 0.5f) * 1.5f - 0.5f;
            const int x0 = std::clamp(static_cast<int>(std::floor(u)), 0, window.width - 2);
            const int y0 = std::clamp(static_cast<int>(std::floor(v)), 0, window.height - 2);
            const float fu = std::clamp(u - static_cast<float>(x0), 0.0f, 1.0f);
            const float fv = std::clamp(v - static_cast<float>(y0), 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) {
                const float lower = at(picture, window.width, x0, y0, c) * (1.0f - fu) +
                                    at(picture, window.width, x0 + 1, y0, c) * fu;
                const float upper = at(picture, window.width, x0, y0 + 1, c) * (1.0f - fu) +
                                    at(picture, window.width, x0 + 1, y0 + 1, c) * fu;
                const float expected = lower * (1.0f - fv) + upper * fv;
                worst = std::max(
                    worst, static_cast<int>(std::lround(std::abs(expected - at(shown, width, x, y, c)))));
            }
        }
    EXPECT_EQ(barLevel, 0) << "the bars are black";
    EXPECT_EQ(blackOrRed, 0) << "pixels inside the rectangle are black or red";
    EXPECT_LE(worst, 3) << "the rectangle shows the picture scaled";
}
} // namespace

namespace {
// The post-processing straight to the test window's 1920 x 1080 screen, in the frame's state
// (`Window::beginFrame`), on a scene target of one colour and depth, seen from above the water.
class PostProcessOnScreen : public GlTest {
  protected:
    Framebuffer target;
    FrameMatrices m;

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_CLIP_DISTANCE0);
        target.window = &window;
        m.eye = glm::vec3(0.0f, 10.0f, 0.0f);
        m.inverseView =
            glm::inverse(glm::lookAt(m.eye, glm::vec3(0.0f, 10.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        m.inverseProjection = glm::inverse(glm::perspective(glm::radians(45.0f), 16.0f / 9.0f, 0.1f, 500.0f));
    }
    void TearDown() override {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CLIP_DISTANCE0);
        window.framebufferWidth = window.width;
        window.framebufferHeight = window.height;
        GlTest::TearDown();
    }

    void fillTarget() const {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glClearColor(0.3f, 0.5f, 0.7f, 1.0f);
        glClearDepth(0.99);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The screen as the pass leaves it, at the size the windowing library reports (its lower-left part
    // of the test window's 1920 x 1080).
    std::vector<unsigned char> drawn(PostProcess& post, const FrameMatrices& matrices) {
        PostProcessInput input;
        input.matrices = matrices;
        input.nearFar = glm::vec4(0.1f, 500.0f, 16.0f / 9.0f, glm::radians(45.0f));
        input.lightPosition = glm::vec3(0.0f, 60.0f, 75.0f);
        input.shadowMap = target.waterDepthTexture;
        post.draw(target, input);
        std::vector<unsigned char> screen(static_cast<std::size_t>(window.framebufferWidth) *
                                          static_cast<std::size_t>(window.framebufferHeight) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, window.framebufferWidth, window.framebufferHeight, GL_RGB, GL_UNSIGNED_BYTE,
                     screen.data());
        return screen;
    }
};

// The first frame also draws the two programs it does not use into pixel (0, 0), so that their machine
// code is made early; the picture it leaves is that of the frames after it, that pixel too.
TEST_F(PostProcessOnScreen, TheFirstFrameLeavesThePictureOfTheFramesAfterIt) {
    ASSERT_EQ(target.createPostProcess(postProcessVertexPath, postProcessFragmentPath), 0);
    fillTarget();
    PostProcess post(target);
    ASSERT_NE(post.sides.below.shader.id, 0u);
    const std::vector<unsigned char> first = drawn(post, m);
    ASSERT_TRUE(post.prepared);
    const std::vector<unsigned char> second = drawn(post, m);
    EXPECT_EQ(glm::ivec3(first[0], first[1], first[2]), glm::ivec3(second[0], second[1], second[2]))
        << "pixel (0, 0)";
    EXPECT_TRUE(first == second) << "the whole picture";
}

// A post-processing program that did not link draws nothing, in the first frame's warm-up as in the
// pass itself, whichever program was current before: the picture is the red clear colour, the whole
// screen at the picture's size and the centred rectangle between black bars on a 1280 x 800 one.
TEST_F(PostProcessOnScreen, AProgramThatDidNotLinkLeavesThePictureRed) {
    const std::string broken = scratchDirectory("post-broken") + "/broken.frag";
    writeFile(broken, "#version 460 core\nout vec4 c;\nvoid main() { c = vec4(0.0, 1.0, 0.0, 1.0) }\n");
    Framebuffer good;
    good.window = &window;
    ASSERT_EQ(good.createPostProcess(postProcessVertexPath, postProcessFragmentPath), 0);
    testing::internal::CaptureStdout();
    const ExpectGlErrors writesToTheFailedProgram; // the samplers and settings written to it
    ASSERT_EQ(target.createPostProcess(postProcessVertexPath, broken.c_str()), 0);
    testing::internal::GetCapturedStdout();
    fillTarget();
    PostProcess post(target);
    const std::pair<const char*, glm::ivec2> frames[] = {{"the first frame", {1920, 1080}},
                                                         {"a later frame", {1920, 1080}},
                                                         {"on a 1280 x 800 screen", {1280, 800}}};
    for (const auto& [frame, size] : frames) {
        window.framebufferWidth = size.x;
        window.framebufferHeight = size.y;
        glUseProgram(good.shader.id);
        const std::vector<unsigned char> screen = drawn(post, m);
        const ScreenRectangle r = letterbox(size.x, size.y, window.width, window.height);
        std::size_t wrong = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const unsigned char* p = &screen[(static_cast<std::size_t>(y) * size.x + x) * 3];
                const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                const glm::ivec3 expected = inside ? glm::ivec3(255, 0, 0) : glm::ivec3(0);
                if (glm::ivec3(p[0], p[1], p[2]) != expected) ++wrong;
            }
        EXPECT_EQ(wrong, 0u) << frame;
    }
}
} // namespace
