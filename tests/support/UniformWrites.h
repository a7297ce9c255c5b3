// Records, per program, the uniform names the code under test writes. Every write looks its location up
// by name at the moment of writing (no location is cached), so the names looked up are the names written.
#pragma once

#include <map>
#include <set>
#include <string>

class UniformWrites {
  public:
    // Records from construction to destruction; one recorder at a time.
    UniformWrites();
    ~UniformWrites();
    UniformWrites(const UniformWrites&) = delete;
    UniformWrites& operator=(const UniformWrites&) = delete;

    // The names written to `program`, arrays as "bones[]" (see asDeclared).
    std::set<std::string> of(unsigned int program) const;

    std::map<unsigned int, std::set<std::string>> names;
};
