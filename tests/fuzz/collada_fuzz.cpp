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
// A scratch file in `base`, or an empty name when it can't be made there.
std::string makeScratchIn(const std::string& base, const std::string& suffix) {
    std::string name = base + "/brinelore-collada-fuzz-XXXXXX" + suffix;
    const int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return "";
    close(fd);
    return name;
}

// The input as a model file, and the mesh programs' shader files, which only need to exist, not to compile.
// They go to $TMPDIR when set: jobs that crash never run the destructor, so the fuzz script gives the run a
// directory of its own and clears it afterwards. A job may still be running when that happens, so every
// input first makes sure its files still exist, making new ones elsewhere if need be.
struct Scratch {
    std::string model, vertex, fragment;

    ~Scratch() { removeAll(); }

    bool usable() const {
        return !model.empty() && access(vertex.c_str(), F_OK) == 0 && access(fragment.c_str(), F_OK) == 0;
    }

    void ensure() {
        if (usable()) return;
        removeAll();
        const char* tmp = std::getenv("TMPDIR");
        for (const std::string& base : {std::string(tmp != nullptr ? tmp : "/tmp"), std::string("/tmp")}) {
            model = makeScratchIn(base, ".dae");
            vertex = makeScratchIn(base, ".vert");
            fragment = makeScratchIn(base, ".frag");
            if (usable()) return;
            removeAll();
        }
        std::fprintf(stderr, "collada_fuzz: no scratch file can be made in $TMPDIR or /tmp\n");
        std::abort();
    }

    void removeAll() {
        for (std::string* file : {&model, &vertex, &fragment}) {
            if (!file->empty()) std::remove(file->c_str());
            file->clear();
        }
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    scratch.ensure();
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
