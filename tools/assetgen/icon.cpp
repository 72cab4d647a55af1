/*
 * Paints one motif at several sizes, reduces each painting to two palette depths and packs the
 * results into a single icon file. Painting yields colours and an on-or-off opacity per pixel,
 * quantising turns these into palette indexes, and encoding writes the bitmap and its mask. Pixels
 * stay top row first until the encoder reverses the rows. The directory is written last but one,
 * because it needs the encoded length of the images that follow it.
 */
#include "icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "canvas.h"

namespace assetgen {
namespace {

// Entry y * size + x of opaque belongs to the pixel (x, y) of colours; quantise relies on this
// match.
struct Artwork {
    Canvas colours;
    std::vector<bool> opaque;  // row-major, top row first
};

// Drawn on a 16-unit grid so that every part stays at least a pixel wide at
// 16 pixels.
Artwork paint_motif(int size) {
    // One grid unit is 1 pixel at size 16, 2 at 32 and 3 at 48.
    const float unit = static_cast<float>(size) / 16;
    const auto box = [unit](float left, float top, float right, float bottom, float radius) {
        return RoundedBox{{left * unit, top * unit, right * unit, bottom * unit}, radius * unit};
    };
    const RoundedBox bezel = box(0.5f, 1.5f, 15.5f, 12.0f, 1.6f);
    const RoundedBox screen = box(1.7f, 2.7f, 14.3f, 10.8f, 0.5f);
    const Polygon neck{{{6.8f * unit, 11.5f * unit}, {9.2f * unit, 11.5f * unit},
                        {9.7f * unit, 13.8f * unit}, {6.3f * unit, 13.8f * unit}}};
    const RoundedBox foot = box(4.2f, 13.3f, 11.8f, 15.0f, 0.7f);

    const Colour frame = rgb(0x262B38);
    // The background has the bezel's colour, so soft outer edges blend into the frame colour and
    // show no foreign fringe where the silhouette cuts them off.
    Canvas canvas(size, size, frame);
    canvas.fill(neck, rgb(0x5C6577));
    canvas.fill(foot, rgb(0x3C4352));
    // The neck starts at 11.5 units and the bezel ends at 12, so painting the bezel later hides
    // the joint. The foot covers the neck's lower end in the same way.
    canvas.fill(bezel, frame);
    canvas.fill(screen, rgb(0x9ED6F7));

    // The landscape stays inside the screen's rectangle.
    const auto on_screen = [&](auto shape) {
        // The normal points down, so the shape ends at the screen's lower edge. The first hill
        // would otherwise reach 10.6 + 3.6 = 14.2 units, past the screen's end at 10.8.
        return Clipped<decltype(shape)>{shape, {0, screen.box.bottom}, {0, 1}};
    };
    canvas.fill(Circle{{10.6f * unit, 5.4f * unit}, 1.7f * unit}, rgb(0xFFB02E));
    canvas.fill(on_screen(Ellipse{{4.5f * unit, 10.6f * unit}, {6.5f * unit, 3.6f * unit}}), rgb(0x4FAA52));
    canvas.fill(on_screen(Ellipse{{12.5f * unit, 11.6f * unit}, {6.0f * unit, 3.0f * unit}}), rgb(0x2B7A3C));

    Artwork artwork{canvas, {}};
    artwork.opaque.reserve(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point centre{x + 0.5f, y + 0.5f};
            // The smallest distance is that of the union of the three parts. Its sign at the pixel
            // centre decides, so no pixel is partly transparent.
            const float silhouette = std::min({bezel.distance(centre), neck.distance(centre), foot.distance(centre)});
            artwork.opaque.push_back(silhouette < 0);
        }
    }
    return artwork;
}

using Rgb = std::array<std::uint8_t, 3>;

struct IndexedImage {
    int size;
    int bits_per_pixel;
    std::vector<Rgb> palette;            // 2^bits_per_pixel entries; entry 0 is black
    std::vector<std::uint8_t> indexes;   // row-major, top row first
    std::vector<bool> transparent;
};

Rgb to_rgb(Colour colour) {
    const auto to_byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(clamp01(channel) * 255)); };
    return {to_byte(colour.red), to_byte(colour.green), to_byte(colour.blue)};
}

// The root is left out because the results are only compared with each other. The bytes are
// promoted to int, so a negative difference is not lost.
int squared_distance(const Rgb& first, const Rgb& second) {
    int sum = 0;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const int difference = first[channel] - second[channel];
        sum += difference * difference;
    }
    return sum;
}

// Popularity quantisation: the most frequent colours, grouped at 5 bits per
// channel, become the palette. Entry 0 stays black because a transparent
// pixel must be black for the mask to show the background unchanged.
IndexedImage quantise(const Artwork& artwork, int bits_per_pixel) {
    const int size = artwork.colours.width();
    const std::size_t palette_size = std::size_t{1} << bits_per_pixel;

    std::vector<Rgb> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            pixels.push_back(to_rgb(artwork.colours.at(x, y)));
        }
    }

    struct Bucket {
        int count = 0;
        std::array<int, 3> sum{};
    };
    std::map<int, Bucket> buckets;
    for (std::size_t pixel = 0; pixel < pixels.size(); ++pixel) {
        // Transparent pixels are left out so that the background colour around the motif cannot
        // claim or shift a palette entry.
        if (!artwork.opaque[pixel]) {
            continue;
        }
        const Rgb& colour = pixels[pixel];
        // The key packs three 5-bit values: 158, 214, 247 become 19, 26, 30 and the key 20318. The
        // sums keep the full 8 bits, so the average is finer than the grouping.
        Bucket& bucket = buckets[(colour[0] >> 3) << 10 | (colour[1] >> 3) << 5 | colour[2] >> 3];
        ++bucket.count;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            bucket.sum[channel] += colour[channel];
        }
    }
    std::vector<const Bucket*> ranked;
    for (const auto& entry : buckets) {
        // The pointers stay valid because the map is not changed after this.
        ranked.push_back(&entry.second);
    }
    // Stable, so equally frequent colours keep their order by key.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Bucket* first, const Bucket* second) { return first->count > second->count; });

    // Black takes the first place, which leaves room for 15 buckets at 4 bits and 255 at 8; rarer
    // ones are dropped.
    IndexedImage image{size, bits_per_pixel, {Rgb{0, 0, 0}}, {}, {}};
    for (const Bucket* bucket : ranked) {
        if (image.palette.size() == palette_size) {
            break;
        }
        Rgb average{};
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // Adding half the count rounds to nearest: a sum of 11 over 4 pixels gives 13 / 4 = 3.
            // A bucket exists only once it has a pixel, so the count is not zero.
            average[channel] = static_cast<std::uint8_t>((bucket->sum[channel] + bucket->count / 2) / bucket->count);
        }
        image.palette.push_back(average);
    }
    // The encoder writes the palette whole and its header declares every entry used, so a short
    // palette is filled up.
    image.palette.resize(palette_size, Rgb{0, 0, 0});

    for (std::size_t pixel = 0; pixel < pixels.size(); ++pixel) {
        image.transparent.push_back(!artwork.opaque[pixel]);
        if (!artwork.opaque[pixel]) {
            image.indexes.push_back(0);
            continue;
        }
        // The first of equally near entries wins, so the black padding is not chosen over entry 0.
        // An opaque pixel may also get index 0; the transparent flag tells the two apart.
        const auto nearest = std::min_element(image.palette.begin(), image.palette.end(),
                                              [&](const Rgb& first, const Rgb& second) {
                                                  return squared_distance(first, pixels[pixel]) <
                                                         squared_distance(second, pixels[pixel]);
                                              });
        image.indexes.push_back(static_cast<std::uint8_t>(nearest - image.palette.begin()));
    }
    return image;
}

// Collects bytes with the low byte first, as the icon format requires: u16 of 0x0102 appends 02,
// then 01.
class ByteWriter {
public:
    void u8(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    void u16(std::uint32_t value) {
        u8(value & 0xFF);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void append(const std::vector<std::uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Rows of a bitmap are padded to whole 32-bit words.
std::uint32_t row_stride(int width, int bits_per_pixel) {
    // Rounds up to whole words before converting to bytes: 48 pixels at 1 bit need 79 / 32 = 2
    // words, or 8 bytes.
    return static_cast<std::uint32_t>((width * bits_per_pixel + 31) / 32 * 4);
}

// One icon image: BITMAPINFOHEADER (height doubled for the two masks), the
// palette, the colour (XOR) bitmap and the 1-bit transparency (AND) mask, both
// bottom row first.
std::vector<std::uint8_t> encode_icon_image(const IndexedImage& image) {
    const int size = image.size;
    const std::uint32_t colour_stride = row_stride(size, image.bits_per_pixel);
    const std::uint32_t mask_stride = row_stride(size, 1);
    const auto rows = static_cast<std::uint32_t>(size);

    ByteWriter writer;
    writer.u32(40);
    writer.u32(rows);
    writer.u32(rows * 2);
    writer.u16(1);
    writer.u16(static_cast<std::uint32_t>(image.bits_per_pixel));
    writer.u32(0);  // BI_RGB
    // Counts both bitmaps without header and palette: 16 pixels at 4 bits give (8 + 4) * 16 = 192
    // bytes.
    writer.u32((colour_stride + mask_stride) * rows);
    writer.u32(0);
    writer.u32(0);
    writer.u32(0);  // all palette entries used
    writer.u32(0);
    for (const Rgb& colour : image.palette) {
        // Palette entries are stored blue, green, red and a zero byte, the reverse of the order in
        // Rgb.
        writer.u8(colour[2]);
        writer.u8(colour[1]);
        writer.u8(colour[0]);
        writer.u8(0);
    }

    const int pixels_per_byte = 8 / image.bits_per_pixel;
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colour_stride, 0);
        for (int x = 0; x < size; ++x) {
            // The leftmost pixel takes the highest bits. At 4 bits even x shifts by 4 and odd x by
            // 0; at 8 bits the shift is 0. The depth must divide 8 evenly.
            const int shift = 8 - image.bits_per_pixel * (x % pixels_per_byte + 1);
            row[static_cast<std::size_t>(x / pixels_per_byte)] |=
                static_cast<std::uint8_t>(image.indexes[static_cast<std::size_t>(y * size + x)] << shift);
        }
        writer.append(row);
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(mask_stride, 0);
        for (int x = 0; x < size; ++x) {
            if (image.transparent[static_cast<std::size_t>(y * size + x)]) {
                // A set bit leaves the background visible; x = 0 is the top bit of the first byte.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        writer.append(row);
    }
    return writer.bytes();
}

}  // namespace

std::vector<std::uint8_t> make_program_icon() {
    constexpr std::array sizes{16, 32, 48};
    constexpr std::array depths{8, 4};

    std::vector<IndexedImage> images;
    for (const int size : sizes) {
        // Each size is drawn afresh, not scaled, and both depths share the painting.
        const Artwork artwork = paint_motif(size);
        for (const int depth : depths) {
            images.push_back(quantise(artwork, depth));
        }
    }

    // ICONDIR, then one 16-byte ICONDIRENTRY per image, then the images.
    constexpr std::uint32_t directory_size = 6;
    constexpr std::uint32_t entry_size = 16;
    std::vector<std::vector<std::uint8_t>> encoded;
    for (const IndexedImage& image : images) {
        encoded.push_back(encode_icon_image(image));
    }

    ByteWriter writer;
    writer.u16(0);
    writer.u16(1);  // icon, not cursor
    writer.u16(static_cast<std::uint32_t>(images.size()));
    // The first image begins right after the directory: 6 + 16 * 6 = 102. Each entry then moves
    // the offset on by the length of its image.
    auto offset = static_cast<std::uint32_t>(directory_size + entry_size * images.size());
    for (std::size_t image = 0; image < images.size(); ++image) {
        const int colours = 1 << images[image].bits_per_pixel;
        writer.u8(static_cast<std::uint32_t>(images[image].size));
        writer.u8(static_cast<std::uint32_t>(images[image].size));
        // The field is one byte, so 256 colours do not fit and are written as 0.
        writer.u8(colours < 256 ? static_cast<std::uint32_t>(colours) : 0);
        writer.u8(0);
        writer.u16(1);
        writer.u16(static_cast<std::uint32_t>(images[image].bits_per_pixel));
        writer.u32(static_cast<std::uint32_t>(encoded[image].size()));
        writer.u32(offset);
        offset += static_cast<std::uint32_t>(encoded[image].size());
    }
    // The images must follow in the order of their entries, or the offsets would point at the
    // wrong ones.
    for (const std::vector<std::uint8_t>& bytes : encoded) {
        writer.append(bytes);
    }
    return writer.bytes();
}

}  // namespace assetgen
