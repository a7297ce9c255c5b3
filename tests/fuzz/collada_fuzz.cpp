// Feeds arbitrary bytes to the model import as a Collada file, then poses and skins the result: no crash,
// every index within its vertex list, every bone id within the matrices.
#include "data/ImportedModel.h"
#include "data/Pose.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// The input as a model file. It goes to $TMPDIR when set: jobs that crash never run the destructor, so the
// fuzz script gives the run a directory of its own and clears it afterwards. A job may still be running when
// that happens, so every input first makes sure its file can still be made, making a new one elsewhere if
// need be.
struct Scratch {
    std::string model;

    ~Scratch() { remove(); }

    void ensure() {
        if (!model.empty() && access(model.c_str(), F_OK) == 0) return;
        remove();
        const char* tmp = std::getenv("TMPDIR");
        for (const std::string& base : {std::string(tmp != nullptr ? tmp : "/tmp"), std::string("/tmp")}) {
            model = makeScratchIn(base, ".dae");
            if (!model.empty()) return;
        }
        std::fprintf(stderr, "collada_fuzz: no scratch file can be made in $TMPDIR or /tmp\n");
        std::abort();
    }

    void remove() {
        if (!model.empty()) std::remove(model.c_str());
        model.clear();
    }
};

void check(const ImportedModel& model) {
    const BoneMatrices pose = poseBones(model.skeleton, animationTicks(model.skeleton, 0.37f));
    for (const ImportedMesh& mesh : model.meshes) {
        if (mesh.indices.size() % 3 != 0) std::abort();
        for (unsigned int index : mesh.indices)
            if (index >= mesh.vertices.size()) std::abort();
        for (const Vertex& vertex : mesh.vertices) {
            for (int id : vertex.boneIds)
                if (id < -1 || id >= MAX_BONES) std::abort();
            skinnedPosition(vertex, pose);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    scratch.ensure();
    std::FILE* file = std::fopen(scratch.model.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    ImportedModel model;
    if (model.load(scratch.model)) {
        check(model);
        for (float t : {0.0f, 5.0f, 1e6f})
            poseBones(model.skeleton, animationTicks(model.skeleton, t));
    }
    return 0;
}
