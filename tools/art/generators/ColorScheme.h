#pragma once

#include <string>
#include <vector>

namespace tessera::art {

// Hand-picked sets of colours that sit well together; generators pick from them by index so a
// seed always gives the same picture.
class ColorScheme {
public:
    static const std::vector<std::string>& Get(int index);
};

}  // namespace tessera::art
