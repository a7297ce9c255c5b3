#include "geometry/Ocean.h"

#include "data/BorderRings.h"
#include "data/Report.h"
#include "data/Seabed.h"
#include "render/Texture.h"

#include <glad/gl.h>

Ocean::Ocean(int rows_, int columns_, float cellSize_, const char* vertexPath, const char* fragmentPath)
    : Plane(rows_, columns_, cellSize_, vertexPath, fragmentPath), sides(shader, vertexPath, fragmentPath) {
    waterHeight = waterLevel;
    openSea = Surround(::openSea(positions, rows, columns), {});
    dudvTexture = loadTexture("res/textures/ocean/dudv.png", TextureFormat::RGB);
    if (dudvTexture == 0) report(message::textureFailed("ocean dudv map"));
    normalTexture = loadTexture("res/textures/ocean/normal.png", TextureFormat::RGB);
    if (normalTexture == 0) report(message::textureFailed("ocean normal map"));
    // A grey map, uploaded with three channels all the same: the software rasteriser filters 8-bit
    // four-channel texels in a faster path than single-channel ones, and the read is the foam's largest
    // cost there.
    foamTexture = loadTexture("res/textures/ocean/foam.png", TextureFormat::RGB);
    if (foamTexture == 0) report(message::textureFailed("ocean foam map"));
    // The seabed's own height map, so the surf knows the water's depth over the sand rather than in front
    // of whatever the refraction image holds (a blade of grass near the surface); its failure is the
    // seabed's to report.
    seabedTexture = loadTexture("res/textures/land/height.png", TextureFormat::RED);
}

void Ocean::viewFrom(WaterSide side) {
    seenFrom = side;
}

const Shader& Ocean::program() const {
    return sides.forSide(seenFrom, shader);
}

void Ocean::draw(const glm::mat4& vp, Light light) {
    const Shader& drawn = program();
    glBindVertexArray(vao);
    glUseProgram(drawn.id);
    drawn.set("light.position", light.position);
    drawn.set("light.ambient", light.ambient);
    drawn.set("light.diffuse", light.diffuse);
    drawn.set("light.specular", light.specular);
    drawn.set("dudvTex", 3);
    drawn.set("normalTex", 4);
    drawn.set("foamTex", 5);
    drawn.set("foam_cover", foamTexture != 0 ? 1.0f : 0.0f);
    drawn.set("seabedTex", 6);
    bindTexture(3, dudvTexture);
    bindTexture(4, normalTexture);
    bindTexture(5, foamTexture);
    bindTexture(6, seabedTexture);
    Geometry::draw(vp);
    openSea.draw(drawn);
}
