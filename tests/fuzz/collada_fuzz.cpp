// Feeds arbitrary bytes to the model import as a Collada file, then poses the result: no crash, and an
// import failure comes out as the constructor's std::runtime_error.
#include "HiddenContext.h"
#include "model/Model.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {
// In $TMPDIR when set: jobs that crash never run the destructor below, so the fuzz script points it at a
// directory of its own and clears that afterwards.
std::string makeScratch(const char* suffix) {
    const char* directory = std::getenv("TMPDIR");
    std::string name =
        std::string(directory != nullptr ? directory : "/tmp") + "/brinelore-collada-fuzz-XXXXXX" + suffix;
    const int fd = mkstemps(name.data(), static_cast<int>(std::string(suffix).size()));
    if (fd < 0) std::abort();
    close(fd);
    return name;
}

// The input as a model file, and the mesh programs' shader files, which only need to exist, not to compile.
struct Scratch {
    std::string model = makeScratch(".dae");
    std::string vertex = makeScratch(".vert");
    std::string fragment = makeScratch(".frag");
    ~Scratch() {
        for (const std::string* file : {&model, &vertex, &fragment})
            std::remove(file->c_str());
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    ensureHiddenContext();
    renewHiddenContextEvery(200);

    std::FILE* file = std::fopen(scratch.model.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    try {
        Model model(scratch.model, scratch.vertex, scratch.fragment);
        for (float t : {0.0f, 0.37f, 5.0f, 1e6f})
            model.updateAnimation(t);
        model.faceDirection(glm::vec3(0.0f, 0.0f, 1.0f));
        Model copy = model;
        copy.setPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
