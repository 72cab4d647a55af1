#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace asset_tests {

// The committed assets folder of the source tree.
std::filesystem::path assets_folder();

std::vector<std::uint8_t> read_file(const std::filesystem::path& path);

// "picture00.jpg" ... "picture12.jpg"
std::string picture_file_name(int index);

}  // namespace asset_tests
