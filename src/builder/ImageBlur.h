#pragma once

#include "builder/RgbImage.h"

namespace tessera {

// A light binomial blur: photographs lose the sensor noise and fine texture that would
// otherwise quantise into thousands of specks.
class ImageBlur {
public:
    static RgbImage Apply(const RgbImage& image, int passes);
};

}  // namespace tessera
