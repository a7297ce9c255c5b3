// A linked program from a vertex and a fragment file, the one way uniforms are written and the one way a
// draw takes its program.
#pragma once

#include <glm/glm.hpp>
#include <string>

class Shader {
  public:
    unsigned int id = 0; // program name; copies share the program

    Shader() = default;
    // Reports unreadable files and compile or link errors on standard output; never throws. `defines`
    // (lines of `#define`) go into both sources after their version line, for a specialised build.
    Shader(const char* vertexPath, const char* fragmentPath, const std::string& defines = std::string());

    // Uniform writes: use the program, look the location up by name, write one value.
    // Owners with a vertex array bind it first. A name the program lacks is ignored by OpenGL.
    void set(const std::string& name, int value) const;
    void set(const std::string& name, float value) const;
    void set(const std::string& name, const glm::vec2& value) const;
    void set(const std::string& name, const glm::vec3& value) const;
    void set(const std::string& name, const glm::vec4& value) const;
    void set(const std::string& name, const glm::mat3& value) const;
    void set(const std::string& name, const glm::mat4& value) const;

  private:
    int locate(const std::string& name) const;
};

// Whether the program linked, as the driver says: a Shader keeps its name alone, also after a failed link.
bool linked(const Shader& shader);
// Makes the program current for a draw and says whether to draw at all. A program that did not link is
// left out: OpenGL would refuse to make it current and keep the previous program, so the draw would show
// the object with another object's program. Every draw goes through here.
bool useForDrawing(const Shader& shader);

// Puts a 2D texture on a texture unit, leaving that unit active.
void bindTexture(unsigned int unit, unsigned int texture);
