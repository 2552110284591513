/*
 * Turns a description such as mandala?seed=3&rings=9 into SVG text by splitting off the name,
 * parsing the parameters and calling the matching generator. Each generator has its own set of
 * accepted keys, and keys left out take a default. On failure error is written, svg is left as it
 * was and false is returned.
 */
#include "art/generators/ArtGenerator.h"

#include <charconv>
#include <map>
#include <set>

#include "art/generators/MandalaGenerator.h"
#include "art/generators/MosaicGenerator.h"
#include "art/generators/StainedGlassGenerator.h"

namespace tessera::art {
namespace {

using Parameters = std::map<std::string, long>;

// Reads key=value items between '&' signs and stops at the first bad one; items before it are
// already stored by then. Empty text succeeds with nothing stored, and a repeated key keeps its
// last value.
bool ParseParameters(const std::string& text, const std::set<std::string>& known,
                     Parameters& parameters, std::string& error) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string item = text.substr(start, end - start);
        const std::size_t equals = item.find('=');
        const std::string key = item.substr(0, equals);
        long value = 0;
        // Without '=', equals is npos and npos + 1 wraps to 0, so the pointer stays inside item;
        // the check on equals below then refuses it before anything is parsed.
        const char* first = item.data() + equals + 1;
        const char* last = item.data() + item.size();
        // from_chars has to reach the end of the item, so rings=9x is refused: parsing stops at
        // the x.
        if (equals == std::string::npos || !known.contains(key) ||
            std::from_chars(first, last, value).ptr != last || value < 0) {
            error = "bad generator parameter '" + item + "'";
            return false;
        }
        parameters[key] = value;
        start = end + 1;
    }
    return true;
}

long Get(const Parameters& parameters, const std::string& key, long fallback) {
    const auto it = parameters.find(key);
    return it == parameters.end() ? fallback : it->second;
}

}  // namespace

bool ArtGenerator::Generate(const std::string& description, std::string& svg, std::string& error) {
    // Without '?', the name is the whole text and the query is empty, so the defaults apply
    // throughout.
    const std::size_t question = description.find('?');
    const std::string name = description.substr(0, question);
    const std::string query = question == std::string::npos ? "" : description.substr(question + 1);
    Parameters p;
    if (name == "mandala") {
        // The set of keys belongs to this generator: mandala?tiles=5 is refused although mosaic
        // accepts tiles.
        if (!ParseParameters(query, {"seed", "rings", "symmetry", "scheme"}, p, error)) {
            return false;
        }
        svg = MandalaGenerator::Generate(
            {static_cast<std::uint64_t>(Get(p, "seed", 1)), static_cast<int>(Get(p, "rings", 8)),
             static_cast<int>(Get(p, "symmetry", 12)), static_cast<int>(Get(p, "scheme", 0))});
        return true;
    }
    if (name == "stained-glass") {
        if (!ParseParameters(query, {"seed", "panes", "scheme"}, p, error)) {
            return false;
        }
        svg = StainedGlassGenerator::Generate({static_cast<std::uint64_t>(Get(p, "seed", 1)),
                                               static_cast<int>(Get(p, "panes", 400)),
                                               static_cast<int>(Get(p, "scheme", 0))});
        return true;
    }
    if (name == "mosaic") {
        if (!ParseParameters(query, {"seed", "tiles", "pattern", "scheme"}, p, error)) {
            return false;
        }
        svg = MosaicGenerator::Generate(
            {static_cast<std::uint64_t>(Get(p, "seed", 1)), static_cast<int>(Get(p, "tiles", 20)),
             static_cast<int>(Get(p, "pattern", 0)), static_cast<int>(Get(p, "scheme", 0))});
        return true;
    }
    error = "unknown generator '" + name + "' (known: mandala, stained-glass, mosaic)";
    return false;
}

}  // namespace tessera::art
