#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace asset_tests {

// A JPEG file as libjpeg decodes it, converted to RGB.
struct DecodedJpeg {
    int width = 0;
    int height = 0;
    bool stored_as_ycbcr = false;
    bool progressive = false;
    long warnings = 0;  // recoverable faults the decoder met
    std::vector<std::uint8_t> rgb;

    std::array<int, 3> pixel(int x, int y) const;
};

// Throws std::runtime_error when libjpeg cannot decode the file.
DecodedJpeg decode_jpeg(const std::vector<std::uint8_t>& bytes);

// Average red, green and blue over the whole picture.
std::array<double, 3> mean_colour(const DecodedJpeg& picture);

}  // namespace asset_tests
