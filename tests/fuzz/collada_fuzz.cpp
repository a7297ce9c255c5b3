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

// The input as a model file.
struct Scratch {
    std::string model = makeScratch(".dae");
    ~Scratch() { std::remove(model.c_str()); }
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
    static const Scratch scratch;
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
