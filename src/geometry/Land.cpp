/*
 * Builds the seabed from a flat grid and draws it with a skirt that continues it past its border.
 * The constructor lifts the grid by the height map, derives normals, uploads the arrays and then
 * makes the skirt from those same arrays. For each pass, clipTo stores the pass and plane, and
 * draw sends them with the light and material settings.
 */
#include "geometry/Land.h"

#include "data/Bounds.h"
#include "data/Report.h"
#include "data/Seabed.h"

#include <glad/gl.h>

Land::Land(int rows_, int columns_, float cellSize_, const char* vertexPath, const char* fragmentPath)
    : Plane(rows_, columns_, cellSize_, vertexPath, fragmentPath) {
    DecodedImage heightMap;
    if (decodeImage("res/textures/land/height.png", 3, heightMap)) {
        liftHeights(heightMap);
        computeNormals();
    } else {
        // Without the map the grid keeps what Plane left in its arrays, and the rest of the setup
        // goes on.
        report(message::heightMapFailed());
    }
    normalTexture = loadTexture("res/textures/land/normal.jpg", TextureFormat::RGB);
    if (normalTexture == 0) report(message::textureFailed("land normal map"));
    causticsTexture = loadTexture("res/textures/ocean/caustics.png", TextureFormat::RGB);
    if (causticsTexture == 0) report(message::textureFailed("caustics texture"));
    // Uploads the CPU arrays as they stand, so lifting and normals have to come first.
    setupBuffers();
    const SeabedSkirt border = seabedSkirt(positions, normals, rows, columns);
    skirt = Surround(border.shape, border.normals);
}

void Land::liftHeights(const DecodedImage& heightMap) {
    liftGrid(positions, heightMap);
}

void Land::computeNormals() {
    normals = gridNormals(positions, rows, columns);
}

void Land::clipTo(SeabedPass drawnIn, const glm::vec4& plane) {
    // Both values stay in force until the next call.
    pass = drawnIn;
    clipPlane = plane;
}

void Land::draw(const glm::mat4& vp, Light light, float time) {
    glBindVertexArray(vao);
    glUseProgram(shader.id);
    shader.set("clip_plane", clipPlane);
    shader.set("main_pass", pass == SeabedPass::Main ? 1 : 0);
    shader.set("ct", time);
    shader.set("light.position", light.position);
    shader.set("light.ambient", light.ambient);
    shader.set("light.diffuse", light.diffuse);
    shader.set("light.specular", light.specular);
    shader.set("sand_colour", sandColour);
    shader.set("dirt_colour", dirtColour);
    shader.set("land_blend", landBlend);
    shader.set("land_scale", landScale);
    shader.set("normal_blend", normalBlend);
    shader.set("caustics_scale1", causticsScale1);
    shader.set("caustics_scale2", causticsScale2);
    shader.set("caustics_speed", causticsSpeed);
    shader.set("caustics_split", causticsSplit);
    shader.set("normal_tex", 0);
    shader.set("caustics_tex", 1);
    bindTexture(0, normalTexture);
    bindTexture(1, causticsTexture);
    Geometry::draw(vp);
    // Comes after the grid's draw because the skirt reuses the uniforms and textures set above.
    if (planeKeepsAny(clipPlane, skirt.bounds, model)) skirt.draw(shader);
}

// Reads the CPU positions, which therefore have to stay filled after the upload.
float Land::heightAt(float x, float z) const {
    return seabedHeightAt(positions, x, z);
}
