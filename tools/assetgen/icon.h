#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// The program icon as an .ico file: a small monitor showing a sunny
// landscape, at 16, 32 and 48 pixels, each with 256 and with 16 colours.
std::vector<std::uint8_t> make_program_icon();

}  // namespace assetgen
