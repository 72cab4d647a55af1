#pragma once
// Pictures as the tests see them: 8 bits per channel, whatever the X visual.

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace e2e {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(Rgb, Rgb) = default;
};

// Channel by channel, as a raster operation such as R2_MASKPEN combines a
// pen colour with what is on the screen.
Rgb operator&(Rgb left, Rgb right);
// The largest of the three channel differences.
int maxChannelDifference(Rgb left, Rgb right);
std::ostream& operator<<(std::ostream& stream, Rgb colour);

class RgbImage {
public:
    RgbImage(int width, int height, Rgb fill = {});

    // Every pixel's colour a hash of its place: neighbours differ in every
    // channel, all bit patterns occur, and a picture shifted by any offset
    // no longer matches, so a per-pixel check sees a copy that is off by one.
    static RgbImage pattern(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb pixel(int x, int y) const;
    void setPixel(int x, int y, Rgb colour);

    RgbImage region(int x, int y, int width, int height) const;
    // This picture with change applied to every pixel, e.g. the expected
    // screen after a tint: image.transformed([](Rgb c) { return c & tint; }).
    RgbImage transformed(const std::function<Rgb(Rgb)>& change) const;

private:
    std::size_t index(int x, int y) const;

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// The largest channel difference over all pixels; the pictures must be of
// one size.
int maxChannelDifference(const RgbImage& left, const RgbImage& right);
// How many pixels differ by more than tolerance in some channel.
std::size_t countDifferentPixels(const RgbImage& left, const RgbImage& right, int tolerance = 0);

}  // namespace e2e
