/*
 * Stores a picture as one vector of pixels, row after row, and compares such pictures for the
 * tests. Access to a single pixel goes through index(), which turns a place outside the picture
 * into a HarnessError instead of a stray read or write. Regions and transformed pictures are new
 * objects that leave their source as it was. The comparisons over whole pictures first insist on
 * equal sizes, then build on the comparison of two colours.
 */
#include "RgbImage.h"

#include "HarnessError.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace e2e {
namespace {

// Subtracts as int, so 3 and 250 give 247 instead of wrapping round.
int channelDifference(std::uint8_t left, std::uint8_t right) { return std::abs(int{left} - int{right}); }

// Without this check a larger right picture would pass with its extra pixels never looked at, and
// a smaller one would fail with a misleading message about a pixel.
void requireSameSize(const RgbImage& left, const RgbImage& right) {
    if (left.width() != right.width() || left.height() != right.height()) {
        throw HarnessError("pictures of different sizes: " + std::to_string(left.width()) + "x" +
                           std::to_string(left.height()) + " and " + std::to_string(right.width()) + "x" +
                           std::to_string(right.height()));
    }
}

}  // namespace

Rgb operator&(Rgb left, Rgb right) {
    // & on bytes yields int, which braces refuse to narrow, hence the casts. A channel of 0xF0
    // with 0x3C gives 0x30.
    return {static_cast<std::uint8_t>(left.red & right.red),
            static_cast<std::uint8_t>(left.green & right.green),
            static_cast<std::uint8_t>(left.blue & right.blue)};
}

int maxChannelDifference(Rgb left, Rgb right) {
    return std::max({channelDifference(left.red, right.red), channelDifference(left.green, right.green),
                     channelDifference(left.blue, right.blue)});
}

std::ostream& operator<<(std::ostream& stream, Rgb colour) {
    // Without int the stream would write each byte as a character.
    return stream << "(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << ")";
}

RgbImage::RgbImage(int width, int height, Rgb fill) : width_(width), height_(height) {
    // Must come before the size is computed, as a negative number cast to size_t becomes huge.
    // Zero is allowed and gives a picture without pixels.
    if (width < 0 || height < 0) {
        throw HarnessError("a picture cannot be " + std::to_string(width) + "x" + std::to_string(height));
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

RgbImage RgbImage::pattern(int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A multiply-xorshift mix of the coordinates.
            std::uint32_t hash =
                static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
            // The shifts fold high bits into the low ones and the multiplication carries low bits
            // upwards. Unsigned arithmetic wraps by definition, so a given place has the same
            // colour in every run and at every picture size. Place (0, 0) hashes to 0 and is
            // black.
            hash ^= hash >> 15;
            hash *= 0x2C1B3C6Du;
            hash ^= hash >> 12;
            // Uses the low 24 bits, with red from the lowest byte; the top byte is dropped.
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(hash), static_cast<std::uint8_t>(hash >> 8),
                            static_cast<std::uint8_t>(hash >> 16)});
        }
    }
    return image;
}

std::size_t RgbImage::index(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw HarnessError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                           std::to_string(width_) + "x" + std::to_string(height_) + " picture");
    }
    // In a picture 640 wide, (5, 2) is element 2 * 640 + 5 = 1285.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

Rgb RgbImage::pixel(int x, int y) const { return pixels_[index(x, y)]; }

void RgbImage::setPixel(int x, int y, Rgb colour) { pixels_[index(x, y)] = colour; }

RgbImage RgbImage::region(int x, int y, int width, int height) const {
    // An empty region is accepted even at the far edge, where x equals width_ or y equals height_.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_) {
        throw HarnessError("region " + std::to_string(width) + "x" + std::to_string(height) + " at (" +
                           std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                           std::to_string(width_) + "x" + std::to_string(height_) + " picture");
    }
    RgbImage result(width, height);
    // The test on width matters for an empty region at the right edge: index() would throw there,
    // although nothing is to be copied.
    for (int row = 0; width > 0 && row < height; ++row) {
        const auto source = pixels_.begin() + static_cast<std::ptrdiff_t>(index(x, y + row));
        std::copy(source, source + width, result.pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    return result;
}

RgbImage RgbImage::transformed(const std::function<Rgb(Rgb)>& change) const {
    RgbImage result = *this;
    // Overwrites the copy in place. The order of the calls is not guaranteed, so change should
    // depend on nothing but the colour it is given.
    std::transform(result.pixels_.begin(), result.pixels_.end(), result.pixels_.begin(), change);
    return result;
}

int maxChannelDifference(const RgbImage& left, const RgbImage& right) {
    requireSameSize(left, right);
    // Stays 0 for identical pictures and for two empty ones.
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            largest = std::max(largest, maxChannelDifference(left.pixel(x, y), right.pixel(x, y)));
        }
    }
    return largest;
}

std::size_t countDifferentPixels(const RgbImage& left, const RgbImage& right, int tolerance) {
    requireSameSize(left, right);
    std::size_t count = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            // A pixel counts once, however many channels differ, and only beyond the tolerance:
            // with 2, a difference of 2 is ignored and 3 is counted.
            if (maxChannelDifference(left.pixel(x, y), right.pixel(x, y)) > tolerance) ++count;
        }
    }
    return count;
}

}  // namespace e2e
