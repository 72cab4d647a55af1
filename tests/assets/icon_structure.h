#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The contents of an .ico file with BMP-format (not PNG) images.
namespace asset_tests {

using Rgb = std::array<int, 3>;

struct IconDirectoryEntry {
    int width;
    int height;
    int colour_count;
    int planes;
    int bit_count;
    std::uint32_t bytes_in_resource;
    std::uint32_t offset;
};

struct IconBitmapHeader {
    std::uint32_t header_size;
    int width;
    int height;  // both masks: twice the icon's height
    int planes;
    int bit_count;
    std::uint32_t compression;
    std::uint32_t colours_used;
};

struct IconImage {
    IconDirectoryEntry entry;
    IconBitmapHeader header;
    std::vector<Rgb> palette;
    std::vector<int> indexes;        // row-major, top row first
    std::vector<bool> transparent;   // AND mask, same order

    int size() const { return header.width; }
    // Total bytes the header, palette, colour bitmap and mask take.
    std::size_t expected_length() const;
};

struct IconFile {
    int reserved;
    int type;  // 1: icon
    std::vector<IconImage> images;
};

// Throws std::runtime_error when the file is cut short or an image is not
// an uncompressed 4- or 8-bit BMP.
IconFile parse_icon(const std::vector<std::uint8_t>& bytes);

}  // namespace asset_tests
