#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int tile_width = 53;
constexpr int tile_height = 80;
constexpr std::size_t tile_file_length = 4301;

// The settings dialog's background tile: pale warm paper that repeats
// seamlessly on both axes, as a JPEG file of exactly tile_file_length bytes.
std::vector<std::uint8_t> make_tile_jpeg();

}  // namespace assetgen
