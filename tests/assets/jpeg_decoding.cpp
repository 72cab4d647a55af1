/*
 * Decodes a complete JPEG held in memory into tightly packed RGB through libjpeg, and notes how
 * the file was stored and how many warnings arose. A small owner class holds the library state for
 * one decode and turns fatal errors into exceptions, so cleanup happens on every way out. The
 * calls keep the order libjpeg demands: source, header, output settings, start, scanlines, finish.
 */
#include "jpeg_decoding.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <stdexcept>
#include <string>

namespace asset_tests {
namespace {

// Owns one libjpeg decompressor. libjpeg reports fatal errors through
// error_exit; throwing from there unwinds through the library, which is built
// with unwind tables, back to the test.
class Decompressor {
public:
    Decompressor() {
        // The error manager must be in place before the decompressor is created, because creation
        // can itself report an error through it.
        info_.err = jpeg_std_error(&errors_);
        errors_.error_exit = &Decompressor::raise;
        jpeg_create_decompress(&info_);
    }
    ~Decompressor() { jpeg_destroy_decompress(&info_); }

    // A copy would still point to the first object's error manager, and both destructors would
    // release the same library memory.
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct& info() { return info_; }
    long warnings() const { return errors_.num_warnings; }

private:
    // libjpeg requires that error_exit does not return to it; the throw meets that.
    [[noreturn]] static void raise(j_common_ptr info) {
        char message[JMSG_LENGTH_MAX] = {};
        (*info->err->format_message)(info, message);
        throw std::runtime_error(std::string("libjpeg: ") + message);
    }

    jpeg_decompress_struct info_{};
    jpeg_error_mgr errors_{};
};

}  // namespace

std::array<int, 3> DecodedJpeg::pixel(int x, int y) const {
    // Three bytes per pixel, rows without padding: at width 53, pixel (2, 1) starts at (1 * 53 +
    // 2) * 3 = 165. The coordinates are not checked and must lie inside the picture.
    const std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

DecodedJpeg decode_jpeg(const std::vector<std::uint8_t>& bytes) {
    Decompressor decompressor;
    jpeg_decompress_struct& info = decompressor.info();
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);

    DecodedJpeg picture;
    picture.stored_as_ycbcr = info.jpeg_color_space == JCS_YCbCr;
    picture.progressive = info.progressive_mode != 0;
    // Has to stand between the two calls: reading the header sets a default output colour space,
    // and starting the decompression acts on the one chosen.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    const std::size_t row_bytes = static_cast<std::size_t>(info.output_width) * 3;
    picture.rgb.resize(row_bytes * info.output_height);
    // jpeg_read_scanlines advances output_scanline itself, which both ends the loop and selects
    // the next row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.rgb.data() + info.output_scanline * row_bytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Read after finishing, so that warnings raised at the end of the data are counted too.
    picture.warnings = decompressor.warnings();
    return picture;
}

// Averages each channel separately; the picture must hold at least one pixel.
std::array<double, 3> mean_colour(const DecodedJpeg& picture) {
    std::array<double, 3> sum{};
    for (std::size_t offset = 0; offset < picture.rgb.size(); offset += 3) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            sum[channel] += picture.rgb[offset + channel];
        }
    }
    const double pixels = static_cast<double>(picture.rgb.size() / 3);
    return {sum[0] / pixels, sum[1] / pixels, sum[2] / pixels};
}

}  // namespace asset_tests
