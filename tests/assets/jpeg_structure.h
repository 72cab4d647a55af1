#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The marker structure of a JPEG file, read directly from its bytes so that
// the tests see what is in the file rather than what a decoder makes of it.
namespace asset_tests {

constexpr std::uint8_t marker_sof0 = 0xC0;  // baseline DCT
constexpr std::uint8_t marker_sof2 = 0xC2;  // progressive DCT
constexpr std::uint8_t marker_soi = 0xD8;
constexpr std::uint8_t marker_eoi = 0xD9;
constexpr std::uint8_t marker_sos = 0xDA;
constexpr std::uint8_t marker_dqt = 0xDB;
constexpr std::uint8_t marker_app0 = 0xE0;
constexpr std::uint8_t marker_app1 = 0xE1;
constexpr std::uint8_t marker_com = 0xFE;

struct JfifHeader {
    int major_version;
    int minor_version;
    int density_units;  // 1: dots per inch
    int x_density;
    int y_density;
};

struct QuantisationTable {
    int id;
    int precision;  // 0: 8-bit entries
};

struct FrameComponent {
    int id;
    int horizontal_sampling;
    int vertical_sampling;
    int quantisation_table;
};

struct Frame {
    std::uint8_t marker;  // which SOFn
    int precision;
    int width;
    int height;
    std::vector<FrameComponent> components;
};

struct Scan {
    std::vector<int> component_ids;
    int spectral_start;
    int spectral_end;
    int approximation_high;
    int approximation_low;
};

struct JpegStructure {
    std::vector<std::uint8_t> markers;  // every marker in file order, SOI first
    std::optional<JfifHeader> jfif;     // from an APP0 segment named "JFIF"
    std::vector<QuantisationTable> quantisation_tables;
    std::vector<Frame> frames;
    std::vector<Scan> scans;
    std::size_t trailing_bytes = 0;     // after EOI
};

// Throws std::runtime_error when the bytes are not a well-formed JPEG stream.
JpegStructure parse_jpeg(const std::vector<std::uint8_t>& bytes);

}  // namespace asset_tests
