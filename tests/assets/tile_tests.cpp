// The settings dialog's background tile.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "asset_files.h"
#include "jpeg_checks.h"
#include "jpeg_decoding.h"
#include "jpeg_structure.h"

namespace asset_tests {
namespace {

constexpr int tile_width = 53;
constexpr int tile_height = 80;

std::vector<std::uint8_t> read_tile() { return read_file(assets_folder() / "tile.jpg"); }

TEST(Tile, IsExactly4301BytesLong) { EXPECT_EQ(read_tile().size(), 4301U); }

TEST(Tile, IsJfif102At72DotsPerInch) {
    const JpegStructure structure = parse_jpeg(read_tile());
    // An ASSERT, because the lines below dereference the optional jfif.
    ASSERT_TRUE(starts_with_jfif(structure));
    EXPECT_EQ(structure.jfif->major_version, 1);
    EXPECT_EQ(structure.jfif->minor_version, 2);
    EXPECT_EQ(structure.jfif->density_units, 1);
    EXPECT_EQ(structure.jfif->x_density, 72);
    EXPECT_EQ(structure.jfif->y_density, 72);
}

TEST(Tile, IsProgressiveFullResolutionYCbCrWithTwoTables) {
    const JpegStructure structure = parse_jpeg(read_tile());
    EXPECT_TRUE(has_full_resolution_ycbcr_frame(structure, marker_sof2, tile_width, tile_height));
    EXPECT_TRUE(defines_two_quantisation_tables(structure));
    EXPECT_TRUE(is_complete_progressive_script(structure));
    EXPECT_EQ(structure.markers.back(), marker_eoi);
    EXPECT_EQ(structure.trailing_bytes, 0U);
}

TEST(Tile, DecodesCleanlyToItsSize) {
    const DecodedJpeg tile = decode_jpeg(read_tile());
    EXPECT_EQ(tile.width, tile_width);
    EXPECT_EQ(tile.height, tile_height);
    EXPECT_TRUE(tile.stored_as_ycbcr);
    EXPECT_TRUE(tile.progressive);
    EXPECT_EQ(tile.warnings, 0);
}

TEST(Tile, AverageColourIsTheWarmPaleBeige) {
    // In channel levels either way: a mean red from 223 to 229 passes.
    constexpr double tolerance = 3;
    const std::array<double, 3> mean = mean_colour(decode_jpeg(read_tile()));
    EXPECT_NEAR(mean[0], 226, tolerance);
    EXPECT_NEAR(mean[1], 207, tolerance);
    EXPECT_NEAR(mean[2], 190, tolerance);
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The sRGB curve has to be
// undone before weighting, because the weights apply to linear light.
double relative_luminance(const std::array<int, 3>& colour) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const double value = colour[channel] / 255.0;
        // Dark values lie on the straight part of the sRGB curve, the rest on the power part. A
        // channel of 192 is 0.753 of full scale and becomes about 0.527.
        const double linear = value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        sum += weights[channel] * linear;
    }
    return sum;
}

// The dialog's labels are magenta (192, 0, 192) on the tile: every pixel
// keeps at least a 3:1 contrast with them.
TEST(Tile, KeepsMagentaLabelsReadableEverywhere) {
    // Works out to about (0.2126 + 0.0722) * 0.527 = 0.150, so a tile pixel needs a luminance of
    // about 0.55 to reach 3:1.
    const double label = relative_luminance({192, 0, 192});
    const DecodedJpeg tile = decode_jpeg(read_tile());
    // Above any possible ratio, which is at most 21 for white against black, so the first pixel
    // replaces it.
    double weakest = 100;
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            // The WCAG contrast ratio with the tile always on top. A pixel darker than the label
            // gives less than 1 and fails, so the test also demands that the tile be the lighter
            // of the two.
            weakest = std::min(weakest, (relative_luminance(tile.pixel(x, y)) + 0.05) / (label + 0.05));
        }
    }
    EXPECT_GE(weakest, 3.0);
}

// Mean absolute difference between column (or row) a and b.
double line_difference(const DecodedJpeg& tile, bool columns, int a, int b) {
    // For columns, a and b are x positions and the loop runs down the height; for rows they are y
    // positions and it runs across the width.
    const int length = columns ? tile.height : tile.width;
    double sum = 0;
    for (int along = 0; along < length; ++along) {
        const auto first = columns ? tile.pixel(a, along) : tile.pixel(along, a);
        const auto second = columns ? tile.pixel(b, along) : tile.pixel(along, b);
        for (std::size_t channel = 0; channel < 3; ++channel) {
            sum += std::abs(first[channel] - second[channel]);
        }
    }
    // Divides by the samples, three per pixel, so the result is in channel levels and columns and
    // rows of different length compare fairly.
    return sum / (3.0 * length);
}

// Tiles meet edge to edge, so the step from the last column to the first (and
// the last row to the first) must look like any step inside the tile.
TEST(Tile, RepeatsWithoutVisibleSeams) {
    const DecodedJpeg tile = decode_jpeg(read_tile());
    for (const bool columns : {true, false}) {
        const int count = columns ? tile.width : tile.height;
        double interior = 0;
        // Stops one line early because each step pairs a line with the next: 53 columns have 52
        // steps and 80 rows have 79, which is why the sum is divided by count - 1.
        for (int line = 0; line + 1 < count; ++line) {
            interior += line_difference(tile, columns, line, line + 1);
        }
        interior /= count - 1;
        const double seam = line_difference(tile, columns, count - 1, 0);
        // The limit follows the tile's own texture: an average interior step of 1.2 allows a seam
        // of up to 2.9. The added 0.5 keeps an almost flat tile from failing over a tiny
        // difference.
        EXPECT_LE(seam, 2 * interior + 0.5) << (columns ? "left/right" : "top/bottom") << " seam; interior step "
                                            << interior;
    }
}

}  // namespace
}  // namespace asset_tests
