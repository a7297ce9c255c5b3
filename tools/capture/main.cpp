// capture: builds the program's scene with the program's own start-up and frame code, sets the clock to
// chosen application times and writes each presented picture as a PNG file.
//
//   capture [--out DIR] [--times 5,20,40]     one PNG per time (visited in ascending order),
//                                             DIR/capture_<time>.png
//   capture --bench [--times ...] [--frames N] frame times at those tour times next to two floor frames
//
// How it differs from the program: the window is an ordinary 1920 x 1080 window instead of a full-screen
// one, there is no sound engine (the ambient handles stay empty, which the frame skips), and the clock
// is set before every frame instead of running freely. Everything between is the same Scene and the
// same renderFrame.
#include "FloorFrame.h"
#include "FrameDriver.h"

#include "app/Frame.h"
#include "app/Scene.h"
#include "app/Window.h"
#include "camera/AnimatedCamera.h"

#include <glad/gl.h>

#include <GLFW/glfw3.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace {
struct Options {
    std::string out = "captures";
    std::vector<float> times{5.0f, 20.0f, 40.0f};
    bool bench = false;
    int frames = 3;
};

bool parseTimes(const std::string& list, std::vector<float>& times) {
    times.clear();
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            times.push_back(std::stof(item));
        } catch (const std::exception&) {
            return false;
        }
    }
    return !times.empty();
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--times" && hasValue) {
            if (!parseTimes(argv[++i], options.times)) return false;
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--bench") {
            options.bench = true;
        } else {
            return false;
        }
    }
    return true;
}

// Wall time, and the processor time of every thread of the process (the software rasteriser's too),
// which a busy machine disturbs less.
struct FrameCost {
    double wall = 0.0;
    double processor = 0.0;
};

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Render> FrameCost medianFrameCost(int frames, Render render) {
    std::vector<double> walls;
    std::vector<double> processors;
    for (int k = 0; k < frames; ++k) {
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = processorSeconds();
        render();
        window.endFrame();
        glFinish();
        walls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        processors.push_back(processorSeconds() - processorStart);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(processors.begin(), processors.end());
    return {walls[walls.size() / 2], processors[processors.size() / 2]};
}

int capture(Scene& scene, const Options& options) {
    std::filesystem::create_directories(options.out);
    for (const float time : options.times) {
        renderAt(scene, time);
        char name[64];
        std::snprintf(name, sizeof name, "capture_%06.2f.png", static_cast<double>(time));
        const std::string path = (std::filesystem::path(options.out) / name).string();
        if (!writeBackBuffer(path)) {
            std::cout << "could not write " << path << std::endl;
            return 1;
        }
        window.endFrame();
        std::cout << path << " camera " << camera.position.x << " " << camera.position.y << " "
                  << camera.position.z << std::endl;
    }
    return 0;
}

void printCost(const char* what, const FrameCost& cost, const FrameCost& clears, const FrameCost& trivial) {
    std::printf(
        "%s: %7.1f ms wall (%5.2f x clears, %5.2f x trivial passes); %7.1f ms processor (%5.2f x, %5.2f x)\n",
        what, cost.wall * 1000.0, cost.wall / clears.wall, cost.wall / trivial.wall, cost.processor * 1000.0,
        cost.processor / clears.processor, cost.processor / trivial.processor);
}

// Prints figures only; it never fails on them. Two floors: the four targets cleared and the scene
// image copied to the screen, and the whole frame with trivial programs in place of the scene's.
int bench(Scene& scene, const Options& options) {
    FloorFrame floor;
    const FrameCost clears = medianFrameCost(options.frames, [&] {
        setClock(primingTime); // the floor does not depend on the clock; ImGui's must still advance
        floor.renderClears(scene);
    });
    for (const float time : options.times) {
        renderAt(scene, time);
        window.endFrame();
        const FrameCost trivial = medianFrameCost(options.frames, [&] {
            setClock(time);
            floor.renderTrivialPasses(scene);
        });
        const FrameCost cost = medianFrameCost(options.frames, [&] {
            setClock(time);
            renderFrame(scene);
        });
        char label[64];
        std::snprintf(label, sizeof label, "t = %6.2f s, camera y %6.2f", static_cast<double>(time),
                      static_cast<double>(camera.position.y));
        std::printf("%s\n", label);
        printCost("  floor, clears only     ", clears, clears, trivial);
        printCost("  floor, trivial programs", trivial, clears, trivial);
        printCost("  frame                  ", cost, clears, trivial);
    }
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cout << "usage: capture [--out DIR] [--times T1,T2,...] [--bench] [--frames N]" << std::endl;
        return 2;
    }
    // The clock only moves forward (see setClock), so the times are visited in order.
    std::sort(options.times.begin(), options.times.end());
    if (window.init(false) != 0) return 1;
    int status = 0;
    {
        Scene scene;
        renderAt(scene, primingTime);
        window.endFrame();
        status = options.bench ? bench(scene, options) : capture(scene, options);
    }
    window.shutdown();
    return status;
}
