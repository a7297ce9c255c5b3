/*
 * Builds Collada text by appending to the string an Xml holds; lines land in call order, so
 * callers open and close the surrounding elements themselves. Both source writers join their
 * values into one array line and derive the array's id from the source id, which is the link the
 * accessor follows. Strings go in as given, so ids and names must already be valid XML text.
 */
#include "data/ColladaText.h"

#include <cstdio>

namespace dae {

void Xml::line(int depth, const std::string& s) {
    // Two spaces per level, so depth 3 indents by 6. A negative depth would turn into a huge count
    // in the cast.
    text.append(static_cast<std::size_t>(depth) * 2, ' ');
    text += s;
    text += '\n';
}

std::string num(double v) {
    // The longest finite result, such as -1.23457e-308, takes 13 characters plus the terminator,
    // so nothing is cut off.
    char buf[32];
    // Fixed significant digits and the C locale's decimal point keep the text identical everywhere.
    std::snprintf(buf, sizeof buf, "%.6g", v == 0.0 ? 0.0 : v);
    return buf;
}

std::string matrixText(const glm::mat4& m) {
    std::string s;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (!s.empty()) s += ' ';
            s += num(m[col][row]); // Collada lists matrices row by row
        }
    }
    return s;
}

void floatSource(Xml& x, int d, const std::string& id, const std::vector<float>& values, int stride,
                 const std::vector<std::string>& params, const std::string& type) {
    // Counts elements, not floats: 12 values at stride 3 give 4. The stride must not be zero.
    const std::size_t count = values.size() / static_cast<std::size_t>(stride);
    x.line(d, "<source id=\"" + id + "\">");
    x.line(d + 1, "<float_array id=\"" + id + "-array\" count=\"" + std::to_string(values.size()) + "\">" +
                      joined(values, [](float v) { return num(v); }) + "</float_array>");
    x.line(d + 1, "<technique_common>");
    x.line(d + 2, "<accessor source=\"#" + id + "-array\" count=\"" + std::to_string(count) + "\" stride=\"" +
                      std::to_string(stride) + "\">");
    for (const auto& p : params)
        x.line(d + 3, "<param name=\"" + p + "\" type=\"" + type + "\"/>");
    x.line(d + 2, "</accessor>");
    x.line(d + 1, "</technique_common>");
    x.line(d, "</source>");
}

void nameSource(Xml& x, int d, const std::string& id, const std::vector<std::string>& names,
                const std::string& param) {
    x.line(d, "<source id=\"" + id + "\">");
    // Readers split the list at white space, so a name containing a space would no longer match
    // the count.
    x.line(d + 1, "<Name_array id=\"" + id + "-array\" count=\"" + std::to_string(names.size()) + "\">" +
                      joined(names, [](const std::string& s) { return s; }) + "</Name_array>");
    x.line(d + 1, "<technique_common>");
    x.line(d + 2, "<accessor source=\"#" + id + "-array\" count=\"" + std::to_string(names.size()) +
                      "\" stride=\"1\">");
    x.line(d + 3, "<param name=\"" + param + "\" type=\"name\"/>");
    x.line(d + 2, "</accessor>");
    x.line(d + 1, "</technique_common>");
    x.line(d, "</source>");
}

std::vector<float> flatten(const std::vector<glm::vec3>& v) {
    std::vector<float> out;
    out.reserve(v.size() * 3);
    for (const auto& p : v)
        out.insert(out.end(), {p.x, p.y, p.z});
    return out;
}

std::vector<float> flatten(const std::vector<glm::mat4>& m) {
    std::vector<float> out;
    out.reserve(m.size() * 16);
    for (const glm::mat4& matrix : m)
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                out.push_back(matrix[col][row]);
    return out;
}

} // namespace dae
