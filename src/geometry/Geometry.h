// Base of every drawable with vertex arrays of its own: separate buffers per attribute, indexed triangles.
#pragma once

#include "render/Shader.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

class Geometry {
  public:
    unsigned int vao = 0;
    unsigned int vbo[5] = {0, 0, 0, 0, 0}; // entry k feeds attribute location k
    unsigned int ebo = 0;
    std::vector<float> positions;  // location 0, 3 floats per vertex
    std::vector<float> normals;    // location 1, 3 floats per vertex
    std::vector<float> attribute2; // location 2, 3 floats per vertex
    std::vector<float> attribute3; // location 3, 3 floats per vertex
    std::vector<float> attribute4; // location 4, 2 floats per vertex
    std::vector<unsigned int> indices;
    glm::mat4 model{1.0f};
    glm::mat4 translation{1.0f};
    glm::mat4 scale{1.0f};
    glm::mat4 rotation{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 colour{0.0f};
    Shader shader;

    Geometry(const char* vertexPath, const char* fragmentPath);
    // Copies share the GL objects of their source; destruction frees CPU memory only.
    Geometry(const Geometry&) = default;
    Geometry(Geometry&&) = default;
    Geometry& operator=(const Geometry&) = default;
    Geometry& operator=(Geometry&&) = default;
    ~Geometry() = default;

    // Uploads the CPU arrays into a new vertex array; empty optional arrays leave their attribute disabled.
    void setupBuffers();
    virtual void draw(const glm::mat4& vp);
    // The program the draw and the writers below use: `shader`, unless the drawable picks another build
    // of it for the frame.
    virtual const Shader& program() const;
    void setPosition(const glm::vec3& p);

    void setInt(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setVec3(const std::string& name, const glm::vec3& value);
    void setVec4(const std::string& name, const glm::vec4& value);
};
