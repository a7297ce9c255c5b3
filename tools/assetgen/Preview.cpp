/*
 * Renders the generated assets into pictures that a person can check by eye. writePreviews runs
 * the whole job: one sheet of textures, one picture per fish model, the layout pictures and the
 * two sound previews. Models are imported, posed by their skeleton and projected without
 * perspective onto a Canvas, four views side by side. A failing step does not stop the later ones;
 * it only turns the final result false.
 */
#include "assetgen/Preview.h"

#include "assetgen/Layout.h"
#include "assetgen/Raster.h"
#include "data/DecodedImage.h"
#include "data/ImportedModel.h"
#include "data/Pose.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace assetgen {

namespace {

Image loadImage(const std::filesystem::path& path) {
    DecodedImage decoded;
    Image image;
    // A failed decode returns the image without pixels, which the contact sheet checks for.
    if (!decodeImage(path.string().c_str(), storedChannels, decoded)) return image;
    image.width = decoded.width;
    image.height = decoded.height;
    image.channels = decoded.channels;
    image.pixels = std::move(decoded.pixels);
    return image;
}

// Each texture twice by twice, so a seam in the tiling shows as a line through the middle.
bool writeContactSheet(const std::filesystem::path& res, const std::filesystem::path& out) {
    const char* files[] = {"ocean/dudv.png",  "ocean/normal.png", "ocean/caustics.png",
                           "land/normal.jpg", "clouds.png",       "land/height.png"};
    const int tile = 160;
    // Each cell is 320 pixels wide with 8-pixel gaps around it, which makes the sheet 992 by 664.
    Canvas canvas(3 * (2 * tile + 8) + 8, 2 * (2 * tile + 8) + 8, glm::vec3(0.15f), glm::vec3(0.15f));
    for (int i = 0; i < 6; ++i) {
        const Image img = loadImage(res / "textures" / files[i]);
        if (img.pixels.empty()) {
            std::cout << "Preview: cannot read " << files[i] << std::endl;
            continue;
        }
        const int x0 = 8 + (i % 3) * (2 * tile + 8);
        const int y0 = 8 + (i / 3) * (2 * tile + 8);
        // The test goes by position, so the height map has to stay last in the list. It fills its
        // cell with one copy of 320 pixels, where the others use 160 per copy.
        const int copies = i == 5 ? 1 : 2; // the height map does not tile
        const int size = 2 * tile / copies;
        for (int cy = 0; cy < copies; ++cy) {
            for (int cx = 0; cx < copies; ++cx)
                canvas.blit(img, x0 + cx * size, y0 + cy * size, size);
        }
    }
    return writeIfChanged(out / "textures.png", encodePng(canvas.image));
}

struct View {
    glm::vec3 right, up, forward; // forward points away from the viewer
    float seconds;                // pose time; negative: bind pose
};

bool writeModelViews(const std::filesystem::path& file, const std::filesystem::path& out) {
    ImportedModel model;
    if (!model.load(file.string())) {
        std::cout << "Preview: cannot import " << file.string() << ": " << model.error << std::endl;
        return false;
    }
    const Skeleton& skeleton = model.skeleton;
    // Duration is in ticks, so dividing by the tick rate gives seconds: 50 ticks at 25 per second
    // give a pose time of 0.5.
    const float quarter = skeleton.hasAnimation ? 0.25f * skeleton.duration / skeleton.ticksPerSecond : 0.0f;
    const View views[] = {
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, -1.0f},     // side, head to the right
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, -1.0f},    // front, looking at the head
        {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}, quarter}, // top, mid-stroke, head up
        {{0.7f, 0, 0.7f}, {-0.35f, 0.87f, 0.35f}, {0.6f, 0.5f, -0.6f}, quarter},
    };
    const int size = 300;
    // One scale for all views, from the largest extent of the model.
    float extent = 0.0f;
    for (const auto& mesh : model.meshes) {
        for (const Vertex& v : mesh.vertices)
            extent =
                std::max({extent, std::abs(v.position.x), std::abs(v.position.y), std::abs(v.position.z)});
    }
    // The largest coordinate reaches 135 pixels from the centre of a 300-pixel view, leaving a
    // margin of 15. The lower limit on extent avoids dividing by zero for a model without size.
    // The extent is taken from the stored vertices, before any pose is applied.
    const float scale = 0.45f * size / std::max(extent, 1e-3f);
    Canvas canvas(4 * size, size, glm::vec3(0.55f, 0.75f, 0.9f), glm::vec3(0.1f, 0.25f, 0.4f));
    for (int v = 0; v < 4; ++v) {
        const View& view = views[v];
        const BoneMatrices bones = view.seconds < 0.0f
                                       ? bindPose(skeleton)
                                       : poseBones(skeleton, animationTicks(skeleton, view.seconds));
        // The light is built from the view's own axes, so it comes from the viewer's side, a
        // little above and to the right, in each of the four views.
        const glm::vec3 light = glm::normalize(-view.forward + view.up * 0.8f + view.right * 0.3f);
        const glm::vec2 centre(v * size + size * 0.5f, size * 0.5f);
        for (const auto& mesh : model.meshes) {
            std::vector<glm::vec3> screen;
            for (const Vertex& vertex : mesh.vertices) {
                const glm::vec3 p = skinnedPosition(vertex, bones);
                // The up axis is subtracted because rows grow downwards. Distance along forward
                // serves as depth, which fits the canvas rule that smaller is nearer.
                screen.emplace_back(centre.x + glm::dot(p, view.right) * scale,
                                    centre.y - glm::dot(p, view.up) * scale, glm::dot(p, view.forward));
            }
            // The bound ignores a trailing group of fewer than three indices.
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                const unsigned a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
                // One averaged normal shades the whole triangle. It is the stored normal, not
                // turned by the bones, so shading in the animated views follows the bind pose.
                const glm::vec3 n = glm::normalize(mesh.vertices[a].normal + mesh.vertices[b].normal +
                                                   mesh.vertices[c].normal);
                // Normals facing away from the light stay dark, which shows any turned inside out.
                const float lit = 0.3f + 0.7f * std::max(0.0f, glm::dot(n, light));
                canvas.triangle(screen[a], screen[b], screen[c], model.colourOf(mesh) * lit);
            }
        }
    }
    return writeIfChanged(out / (file.stem().string() + ".png"), encodePng(canvas.image));
}

} // namespace

bool writePreviews(const std::filesystem::path& res, const std::filesystem::path& out) {
    bool ok = writeContactSheet(res, out);
    std::vector<std::filesystem::path> models;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(res / "models" / "fishes", ec)) {
        if (entry.path().extension() == ".dae") models.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes each run handle the models in the same order.
    std::sort(models.begin(), models.end());
    for (const auto& m : models)
        ok &= writeModelViews(m, out);
    ok &= writeLayoutPreview(res, out);
    ok &= writeSoundPreview(res / "sfx" / "bg.ogg", out);
    ok &= writeSoundPreview(res / "sfx" / "waves.flac", out);
    std::cout << "assetgen: previews in " << out.string() << std::endl;
    return ok;
}

} // namespace assetgen
