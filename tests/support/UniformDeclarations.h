// The uniform names shader files declare, their pieces included, read from their text: struct members as
// "light.position", arrays as "bones[]".
#pragma once

#include <set>
#include <string>
#include <vector>

std::set<std::string> declaredUniforms(const std::vector<std::string>& shaderFiles);

// A written name in the form the declarations take: "bones[3]" as "bones[]".
std::string asDeclared(const std::string& writtenName);
