#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// An 8-bit RGB picture, rows top to bottom, three bytes per pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> samples;
};

}  // namespace assetgen
