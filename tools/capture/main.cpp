// capture: builds the program's scene with the program's own start-up and frame code, sets the clock to
// chosen application times and writes each presented picture as a PNG file.
//
//   capture [--out DIR] [--times 5,20,40]     one PNG per time (visited in ascending order),
//                                             DIR/capture_<time>.png
//   prints per picture: <path> camera <x> <y> <z> mirror <x> <y>
//   where mirror is the pixel (from the top left) of the light's mirror point on calm water, - - when the
//   eye or the light is under the water or the point lies behind the eye; it may lie off the picture.
//
// Frame costs are the benchmark's (bench/), which drives the frame through the same code.
//
// How it differs from the program: the window is an ordinary 1920 x 1080 window instead of a full-screen
// one (the tool stops with status 1 when its framebuffer has another size, as where the screen is smaller:
// the pictures are the frame drawn straight to it), there is no sound engine (the ambient handles stay empty,
// which the frame skips), and the clock stands at a set time through every frame instead of running freely
// (FrameDriver.h). Everything between is the same Scene and the same renderFrame.
#include "FrameDriver.h"
#include "MirrorPoint.h"

#include "app/AssetFolder.h"
#include "app/Frame.h"
#include "app/Scene.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {
struct Options {
    std::string out = "captures";
    std::vector<float> times{5.0f, 20.0f, 40.0f};
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--times" && hasValue) {
            if (!parseTimes(argv[++i], options.times)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// The glint's place, for the measures that look for it there (picturecheck --around).
std::string mirrorPixel(Scene& scene) {
    const auto point = mirrorPoint(camera.position, scene.light.position, scene.ocean.waterHeight);
    const glm::mat4 viewProjection = camera.getProjectionMatrix(window.aspectRatio) * camera.getViewMatrix();
    const auto pixel = point ? pixelOf(*point, viewProjection, window.width, window.height) : std::nullopt;
    if (!pixel) return "- -";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(pixel->x),
                  static_cast<double>(pixel->y));
    return text;
}

int capture(Scene& scene, const Options& options) {
    std::filesystem::create_directories(options.out);
    for (const float time : options.times) {
        renderAt(scene, time);
        if (!framebufferHoldsPicture()) return 1;
        char name[64];
        std::snprintf(name, sizeof name, "capture_%06.2f.png", static_cast<double>(time));
        const std::string path = (std::filesystem::path(options.out) / name).string();
        if (!writeBackBuffer(path)) {
            std::cout << "could not write " << path << std::endl;
            return 1;
        }
        window.endFrame();
        std::cout << path << " camera " << camera.position.x << " " << camera.position.y << " "
                  << camera.position.z << " mirror " << mirrorPixel(scene) << std::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    enterAssetFolder();
    Options options;
    if (!parse(argc, argv, options)) {
        std::cout << "usage: capture [--out DIR] [--times T1,T2,...]" << std::endl;
        return 2;
    }
    options.out = fromStartFolder(options.out);
    // The clock only moves forward (see setClock), so the times are visited in order.
    std::sort(options.times.begin(), options.times.end());
    if (window.init(false) != 0) return 1;
    int status = 0;
    {
        Scene scene;
        renderAt(scene, primingTime);
        window.endFrame();
        status = capture(scene, options);
    }
    window.shutdown();
    return status;
}
