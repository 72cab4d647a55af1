#include "tile.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "canvas.h"
#include "jpeg_writer.h"
#include "noise.h"

namespace assetgen {
namespace {

// The paper's average colour; the dialog's magenta labels are chosen against it.
constexpr Colour paper = rgb(0xE2CFBE);

// Every feature below repeats a whole number of times across the tile, so the
// right edge runs on into the left one and the bottom into the top.
Canvas paint_tile() {
    const NoiseField clouding(0x7113u, 3, 4);
    const NoiseField fibres(0x7114u, 9, 40);
    const NoiseField specks(0x7115u, 26, 40);
    const NoiseField grain(0x7116u, tile_width, tile_height);
    constexpr float two_pi = 2 * std::numbers::pi_v<float>;

    Canvas canvas(tile_width, tile_height);
    canvas.shade([&](Point point, Colour) {
        const Point cell{point.x / tile_width, point.y / tile_height};
        const float cloud = clouding.fractal(Point{cell.x * 3, cell.y * 4}, 3) - 0.5f;
        const float fibre = fibres.fractal(Point{cell.x * 9, cell.y * 40}, 2) - 0.5f;
        const float speck = std::max(0.0f, specks.value(Point{cell.x * 26, cell.y * 40}) - 0.8f);
        // A faint weave: 13 threads across, 20 down.
        const float weave = std::sin(two_pi * 13 * cell.x) * std::sin(two_pi * 20 * cell.y);
        const float tooth = grain.value(point) - 0.5f;
        const float light = 0.085f * cloud + 0.035f * fibre + 0.008f * weave + 0.03f * tooth - 0.12f * speck;
        // Darker patches of paper turn slightly browner.
        return Colour{paper.red + light, paper.green + light * 1.1f, paper.blue + light * 1.25f};
    });

    Colour sum{};
    for (int y = 0; y < tile_height; ++y) {
        for (int x = 0; x < tile_width; ++x) {
            sum = sum + canvas.at(x, y);
        }
    }
    const Colour shift = paper + sum * (-1.0f / (tile_width * tile_height));
    canvas.shade([&](Point, Colour current) { return current + shift; });
    return canvas;
}

}  // namespace

std::vector<std::uint8_t> make_tile_jpeg() {
    const RgbImage image = paint_tile().to_image();
    JpegOptions options;
    options.jfif_minor_version = 2;
    // The best quality that fits; a comment marker (2 bytes of marker, 2 of
    // length, then its text) pads what the encoder leaves over.
    constexpr std::size_t comment_overhead = 4;
    for (options.quality = 100; options.quality >= 50; --options.quality) {
        std::vector<std::uint8_t> encoded = encode_jpeg(image, options);
        if (encoded.size() == tile_file_length) {
            return encoded;
        }
        if (encoded.size() + comment_overhead <= tile_file_length) {
            options.comment = std::string(tile_file_length - encoded.size() - comment_overhead, ' ');
            std::vector<std::uint8_t> padded = encode_jpeg(image, options);
            if (padded.size() != tile_file_length) {
                throw std::logic_error("tile padding came out at " + std::to_string(padded.size()) + " bytes");
            }
            return padded;
        }
    }
    throw std::runtime_error("the tile does not fit in " + std::to_string(tile_file_length) + " bytes");
}

}  // namespace assetgen
