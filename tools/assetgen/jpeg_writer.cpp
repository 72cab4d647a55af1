/*
 * Encodes an RGB image into a JPEG held in memory. encode_jpeg fills in libjpeg's parameters
 * through Compressor, then feeds it rows one at a time. Compressed bytes gather in a fixed buffer
 * that the destination callbacks append to the output vector whenever it fills and once more at
 * the end. The callbacks are static functions, so they find their Compressor through client_data.
 */
#include "jpeg_writer.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <array>
#include <stdexcept>

namespace assetgen {
namespace {

// Owns one libjpeg compressor writing into a byte vector. libjpeg reports
// errors through error_exit; throwing from there unwinds through the library,
// which is built with unwind tables, back to the caller.
class Compressor {
public:
    // The error manager goes in first because jpeg_create_compress can already report an error.
    // That call also clears the structure, so dest has to be set after it.
    explicit Compressor(std::vector<std::uint8_t>& output) : output_(output) {
        info_.err = jpeg_std_error(&errors_);
        errors_.error_exit = &Compressor::raise;
        jpeg_create_compress(&info_);
        info_.client_data = this;
        destination_.init_destination = &Compressor::start_buffer;
        destination_.empty_output_buffer = &Compressor::flush_full_buffer;
        destination_.term_destination = &Compressor::flush_rest;
        info_.dest = &destination_;
    }

    ~Compressor() { jpeg_destroy_compress(&info_); }

    // A copy would keep client_data, dest and err pointing into the object it was copied from.
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct& info() { return info_; }

private:
    static Compressor& owner(j_compress_ptr info) { return *static_cast<Compressor*>(info->client_data); }

    [[noreturn]] static void raise(j_common_ptr info) {
        std::array<char, JMSG_LENGTH_MAX> message{};
        (*info->err->format_message)(info, message.data());
        throw std::runtime_error(std::string("libjpeg: ") + message.data());
    }

    static void start_buffer(j_compress_ptr info) {
        Compressor& self = owner(info);
        self.destination_.next_output_byte = self.buffer_.data();
        self.destination_.free_in_buffer = self.buffer_.size();
    }

    // Takes the whole buffer without looking at free_in_buffer, since libjpeg calls this only when
    // the buffer is full. TRUE tells it to carry on; FALSE would suspend compression.
    static boolean flush_full_buffer(j_compress_ptr info) {
        Compressor& self = owner(info);
        self.output_.insert(self.output_.end(), self.buffer_.begin(), self.buffer_.end());
        start_buffer(info);
        return TRUE;
    }

    static void flush_rest(j_compress_ptr info) {
        Compressor& self = owner(info);
        // With 4000 of the 4096 bytes still free, the last 96 are appended.
        const std::size_t used = self.buffer_.size() - self.destination_.free_in_buffer;
        self.output_.insert(self.output_.end(), self.buffer_.begin(), self.buffer_.begin() + static_cast<std::ptrdiff_t>(used));
    }

    jpeg_compress_struct info_{};
    jpeg_error_mgr errors_{};
    jpeg_destination_mgr destination_{};
    std::array<JOCTET, 4096> buffer_{};
    // Held by reference, so the vector must outlive the compressor.
    std::vector<std::uint8_t>& output_;
};

}  // namespace

std::vector<std::uint8_t> encode_jpeg(const RgbImage& image, const JpegOptions& options) {
    std::vector<std::uint8_t> output;
    Compressor compressor(output);
    jpeg_compress_struct& info = compressor.info();

    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space, so that is set above. It also resets sampling, JFIF fields and coding
    // options, so those follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);

    for (int component = 0; component < info.num_components; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }

    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = static_cast<UINT8>(options.jfif_minor_version);
    info.density_unit = 1;  // dots per inch
    info.X_density = static_cast<UINT16>(options.dots_per_inch);
    info.Y_density = static_cast<UINT16>(options.dots_per_inch);

    info.optimize_coding = TRUE;
    if (options.coding == JpegCoding::progressive) {
        jpeg_simple_progression(&info);
    }

    jpeg_start_compress(&info, TRUE);
    // libjpeg accepts extra markers only between jpeg_start_compress and the first scanline.
    if (!options.comment.empty()) {
        jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(options.comment.data()),
                          static_cast<unsigned int>(options.comment.size()));
    }
    // Rows are packed without padding: at width 303 a row takes 909 bytes and row 2 starts at byte
    // 1818. jpeg_write_scanlines advances next_scanline, which ends the loop.
    const auto row_bytes = static_cast<std::size_t>(image.width) * 3;
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const row pointers but only reads through them.
        auto* row = const_cast<JSAMPLE*>(image.samples.data() + info.next_scanline * row_bytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Runs flush_rest, so output is complete only after this call.
    jpeg_finish_compress(&info);
    return output;
}

}  // namespace assetgen
