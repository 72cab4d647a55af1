/*
 * Gives the tests the asset folder and file names, and loads a whole file into memory as bytes for
 * the parsers and decoders.
 */
#include "asset_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace asset_tests {

std::filesystem::path assets_folder() { return QUESSA_ASSETS_DIR; }

std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string picture_file_name(int index) {
    // Pads to two digits: 7 gives "picture07.jpg", 12 gives "picture12.jpg".
    return "picture" + std::string(index < 10 ? "0" : "") + std::to_string(index) + ".jpg";
}

}  // namespace asset_tests
