// The pieces of Collada 1.4.1 text every document is made of: indented lines, numbers that read the same
// everywhere, matrices row by row, and the float and name sources with their accessors. The generator's
// models and the tests' hand-made documents are written with them; ImportedModel reads them back.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace dae {

class Xml {
  public:
    std::string text;

    void line(int depth, const std::string& s);
};

// Six significant digits in the C locale's notation; a zero of either sign is written as 0.
std::string num(double v);
// The matrix as Collada lists it: row by row.
std::string matrixText(const glm::mat4& m);
// A <source> of floats, `stride` of them per element, each named by one of `params` of the given type.
void floatSource(Xml& x, int depth, const std::string& id, const std::vector<float>& values, int stride,
                 const std::vector<std::string>& params, const std::string& type);
// A <source> of names, one per element.
void nameSource(Xml& x, int depth, const std::string& id, const std::vector<std::string>& names,
                const std::string& param);

// The items, each formatted, one space apart.
template <class T, class F> std::string joined(const std::vector<T>& items, F&& format) {
    std::string s;
    for (const T& item : items) {
        if (!s.empty()) s += ' ';
        s += format(item);
    }
    return s;
}

std::vector<float> flatten(const std::vector<glm::vec3>& v);
// Each matrix row by row, as matrixText writes it.
std::vector<float> flatten(const std::vector<glm::mat4>& m);

} // namespace dae
