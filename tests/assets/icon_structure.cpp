/*
 * Turns the bytes of an icon file into an IconFile in two passes: first the whole directory, then
 * each bitmap at the offset its entry gives. All reads go through a little-endian reader that
 * checks every byte, so a truncated file ends in an exception. Colour indexes and mask bits are
 * unpacked to one element per pixel, top row first. The length calculation uses the same row
 * padding as the unpacking, which lets a caller compare the parsed header with the size the
 * directory claims.
 */
#include "icon_structure.h"

#include <stdexcept>
#include <string>

namespace asset_tests {
namespace {

// Keeps a reference to the bytes, so the vector must outlive the reader. Seeking is unchecked; a
// position beyond the end is caught by the next read.
class LittleEndianReader {
public:
    LittleEndianReader(const std::vector<std::uint8_t>& bytes, std::size_t position) : bytes_(bytes), position_(position) {}

    std::uint32_t u8() {
        if (position_ >= bytes_.size()) {
            throw std::runtime_error("icon file cut short at byte " + std::to_string(position_));
        }
        return bytes_[position_++];
    }
    std::uint32_t u16() {
        // The low half is read in its own statement because the operands of | have no fixed
        // evaluation order. The bytes 28 00 give 0x28 = 40.
        const std::uint32_t low = u8();
        return low | u8() << 8;
    }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | u16() << 16;
    }
    std::size_t position() const { return position_; }
    void seek(std::size_t position) { position_ = position; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_;
};

// Bitmap rows are padded to a multiple of four bytes. At 48 pixels and 1 bit, (48 + 31) / 32 * 4 =
// 8 bytes, although the bits alone need only 6.
std::size_t row_stride(int width, int bit_count) { return static_cast<std::size_t>((width * bit_count + 31) / 32 * 4); }

}  // namespace

std::size_t IconImage::expected_length() const {
    const int rows = header.height / 2;
    // For 16 pixels at 4 bits: 40 header bytes, 16 * 4 = 64 for the palette, and (8 + 4) * 16 =
    // 192 for both bitmaps, 296 in all.
    return header.header_size + palette.size() * 4 +
           (row_stride(header.width, header.bit_count) + row_stride(header.width, 1)) * static_cast<std::size_t>(rows);
}

IconFile parse_icon(const std::vector<std::uint8_t>& bytes) {
    LittleEndianReader reader(bytes, 0);
    // Braced initialisers are evaluated left to right, so the two reads fill the fields in file
    // order.
    IconFile icon{static_cast<int>(reader.u16()), static_cast<int>(reader.u16()), {}};
    const std::uint32_t count = reader.u16();
    for (std::uint32_t image = 0; image < count; ++image) {
        IconImage entry_only{};
        IconDirectoryEntry& entry = entry_only.entry;
        entry.width = static_cast<int>(reader.u8());
        entry.height = static_cast<int>(reader.u8());
        entry.colour_count = static_cast<int>(reader.u8());
        reader.u8();  // reserved
        entry.planes = static_cast<int>(reader.u16());
        entry.bit_count = static_cast<int>(reader.u16());
        entry.bytes_in_resource = reader.u32();
        entry.offset = reader.u32();
        icon.images.push_back(entry_only);
    }

    for (IconImage& image : icon.images) {
        // A reader of its own for each image means that neither the order of the bitmaps nor gaps
        // between them affect parsing.
        LittleEndianReader data(bytes, image.entry.offset);
        IconBitmapHeader& header = image.header;
        header.header_size = data.u32();
        header.width = static_cast<int>(data.u32());
        header.height = static_cast<int>(data.u32());
        header.planes = static_cast<int>(data.u16());
        header.bit_count = static_cast<int>(data.u16());
        header.compression = data.u32();
        data.u32();  // image size
        data.u32();  // horizontal resolution
        data.u32();  // vertical resolution
        header.colours_used = data.u32();
        data.u32();  // important colours
        // The unpacking below depends on this check: the bit count becomes a divisor and a shift
        // width, and pixels are taken as plain packed indexes.
        if (header.header_size != 40 || header.compression != 0 || (header.bit_count != 4 && header.bit_count != 8)) {
            throw std::runtime_error("image at byte " + std::to_string(image.entry.offset) +
                                     " is not an uncompressed 4- or 8-bit bitmap");
        }
        data.seek(image.entry.offset + header.header_size);

        // Zero colours used means the full palette for the depth: 16 entries at 4 bits, 256 at 8.
        const std::size_t palette_size = header.colours_used != 0 ? header.colours_used : std::size_t{1} << header.bit_count;
        for (std::size_t entry = 0; entry < palette_size; ++entry) {
            // The file stores blue, green, red and an unused byte; the order is turned round to
            // red, green, blue.
            const auto blue = static_cast<int>(data.u8());
            const auto green = static_cast<int>(data.u8());
            const auto red = static_cast<int>(data.u8());
            data.u8();
            image.palette.push_back({red, green, blue});
        }

        const int width = header.width;
        // The stored height counts the colour bitmap and the mask, so 32 stands for 16 rows of
        // each.
        const int rows = header.height / 2;
        image.indexes.assign(static_cast<std::size_t>(width * rows), 0);
        image.transparent.assign(static_cast<std::size_t>(width * rows), false);
        const std::size_t colour_start = data.position();
        const std::size_t colour_stride = row_stride(width, header.bit_count);
        const std::size_t mask_start = colour_start + colour_stride * static_cast<std::size_t>(rows);
        const std::size_t mask_stride = row_stride(width, 1);
        const int pixels_per_byte = 8 / header.bit_count;
        const int pixel_mask = (1 << header.bit_count) - 1;
        // Bitmap rows are stored bottom row first.
        for (int row = 0; row < rows; ++row) {
            const int y = rows - 1 - row;
            for (int x = 0; x < width; ++x) {
                const auto pixel = static_cast<std::size_t>(y * width + x);
                data.seek(colour_start + static_cast<std::size_t>(row) * colour_stride + static_cast<std::size_t>(x / pixels_per_byte));
                // The leftmost pixel sits in the highest bits. At 4 bits, even x shifts by 4 and
                // odd x by 0; at 8 bits the shift is 0.
                const int shift = 8 - header.bit_count * (x % pixels_per_byte + 1);
                image.indexes[pixel] = static_cast<int>(data.u8() >> shift) & pixel_mask;
                data.seek(mask_start + static_cast<std::size_t>(row) * mask_stride + static_cast<std::size_t>(x / 8));
                // Mask bits also run from the highest down: x = 10 is in byte 1 of the row,
                // shifted by 7 - 2 = 5.
                image.transparent[pixel] = (data.u8() >> (7 - x % 8) & 1) != 0;
            }
        }
    }
    return icon;
}

}  // namespace asset_tests
