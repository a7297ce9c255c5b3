// Reads uniform values back from a linked program, for tests that check what a draw or the frame wrote.
#pragma once

#include <glm/glm.hpp>
#include <string>

// Location of an active uniform; fails the running test when the program has no such uniform.
int activeLocation(unsigned int program, const std::string& name);

float uniformFloat(unsigned int program, const std::string& name);
int uniformInt(unsigned int program, const std::string& name);
glm::vec2 uniformVec2(unsigned int program, const std::string& name);
glm::vec3 uniformVec3(unsigned int program, const std::string& name);
glm::vec4 uniformVec4(unsigned int program, const std::string& name);
glm::mat4 uniformMat4(unsigned int program, const std::string& name);
