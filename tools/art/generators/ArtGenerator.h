#pragma once

#include <string>

namespace tessera::art {

// Our own art, named like "mandala?seed=3&rings=9&symmetry=12": the generator name, then its
// whole-number parameters. Writes the SVG text, or an error when the name or a parameter is
// not known.
class ArtGenerator {
public:
    static bool Generate(const std::string& description, std::string& svg, std::string& error);
};

}  // namespace tessera::art
