/*
 * Walks a JPEG file marker by marker from SOI to EOI and records its structure without decoding
 * any pixels. The main loop reads a marker and its length, hands the segment kinds it knows to a
 * small function each, and then moves to the declared end, so unknown segments are passed over.
 * After a scan header it also skips the compressed data, which has no length of its own. One
 * bounds-checked cursor is shared by all these steps, and malformed input ends in
 * std::runtime_error.
 */
#include "jpeg_structure.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace asset_tests {
namespace {

// The position never passes the end, because each move is checked first; the unsigned subtraction
// in remaining() therefore cannot wrap. The bytes are held by reference and must outlive the
// reader.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::size_t position() const { return position_; }
    bool at_end() const { return position_ >= bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - position_; }

    int byte() {
        require(1);
        return bytes_[position_++];
    }
    int word() {
        // JPEG stores words high byte first, and the separate statement fixes the order of the two
        // reads: 01 C2 gives 450.
        const int high = byte();
        return high << 8 | byte();
    }
    void skip(std::size_t count) {
        require(count);
        position_ += count;
    }
    // Does no check of its own; compare a length with remaining() before reading through the
    // pointer.
    const std::uint8_t* here() const { return bytes_.data() + position_; }

    // Moves past entropy-coded data to the next marker: an 0xFF that is
    // neither a stuffed zero nor a restart marker.
    void skip_entropy_coded_data() {
        // Two bytes are needed to recognise a marker, hence the + 1. On success the position stays
        // on the 0xFF, where the main loop expects it.
        while (position_ + 1 < bytes_.size()) {
            if (bytes_[position_] == 0xFF) {
                const std::uint8_t next = bytes_[position_ + 1];
                if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) {
                    return;
                }
            }
            ++position_;
        }
        throw std::runtime_error("entropy-coded data runs to the end of the file");
    }

private:
    void require(std::size_t count) const {
        if (bytes_.size() - position_ < count) {
            throw std::runtime_error("unexpected end of file at byte " + std::to_string(position_));
        }
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
};

bool is_start_of_frame(std::uint8_t marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

void read_app0(const std::vector<std::uint8_t>& segment, JpegStructure& structure) {
    // Five bytes are compared so that the terminating zero of the identifier counts. The 14 bytes
    // cover it, the version, unit, densities and thumbnail size; any other APP0 is ignored without
    // an error.
    if (segment.size() < 14 || std::memcmp(segment.data(), "JFIF", 5) != 0) {
        return;
    }
    structure.jfif = JfifHeader{segment[5], segment[6], segment[7], segment[8] << 8 | segment[9],
                                segment[10] << 8 | segment[11]};
}

// One segment may hold several tables, so it reads until the segment's end. Descriptor 0x01 means
// 8-bit entries and id 1, followed by 64 bytes; 16-bit entries take 128.
void read_dqt(Reader& reader, std::size_t end, JpegStructure& structure) {
    while (reader.position() < end) {
        const int descriptor = reader.byte();
        const int precision = descriptor >> 4;
        structure.quantisation_tables.push_back({descriptor & 0x0F, precision});
        reader.skip(precision == 0 ? 64 : 128);
    }
}

Frame read_frame(Reader& reader, std::uint8_t marker) {
    Frame frame{marker, reader.byte(), 0, 0, {}};
    // The height comes before the width in the file.
    frame.height = reader.word();
    frame.width = reader.word();
    const int count = reader.byte();
    for (int component = 0; component < count; ++component) {
        const int id = reader.byte();
        // Two 4-bit factors share the byte: 0x21 means 2 horizontally and 1 vertically.
        const int sampling = reader.byte();
        frame.components.push_back({id, sampling >> 4, sampling & 0x0F, reader.byte()});
    }
    return frame;
}

Scan read_scan(Reader& reader) {
    Scan scan{};
    const int count = reader.byte();
    for (int component = 0; component < count; ++component) {
        scan.component_ids.push_back(reader.byte());
        reader.skip(1);  // Huffman table selectors
    }
    scan.spectral_start = reader.byte();
    scan.spectral_end = reader.byte();
    // High and low approximation are packed the same way: 0x10 is a refinement from bit 1 down to
    // bit 0.
    const int approximation = reader.byte();
    scan.approximation_high = approximation >> 4;
    scan.approximation_low = approximation & 0x0F;
    return scan;
}

}  // namespace

JpegStructure parse_jpeg(const std::vector<std::uint8_t>& bytes) {
    Reader reader(bytes);
    JpegStructure structure;
    if (reader.byte() != 0xFF || reader.byte() != marker_soi) {
        throw std::runtime_error("the file does not start with SOI");
    }
    structure.markers.push_back(marker_soi);

    while (true) {
        if (reader.byte() != 0xFF) {
            throw std::runtime_error("expected a marker at byte " + std::to_string(reader.position() - 1));
        }
        int marker = reader.byte();
        while (marker == 0xFF) {  // fill bytes
            marker = reader.byte();
        }
        const auto code = static_cast<std::uint8_t>(marker);
        structure.markers.push_back(code);
        // EOI carries no length, so the function returns before trying to read one.
        if (code == marker_eoi) {
            structure.trailing_bytes = reader.remaining();
            return structure;
        }
        // The length includes its own two bytes: 67 leaves 65, just enough for one 8-bit
        // quantisation table. Checking it first keeps the APP0 copy within the file.
        const int length = reader.word();
        if (length < 2 || static_cast<std::size_t>(length - 2) > reader.remaining()) {
            throw std::runtime_error("segment length out of range at byte " + std::to_string(reader.position()));
        }
        const std::size_t end = reader.position() + static_cast<std::size_t>(length - 2);
        if (code == marker_app0) {
            read_app0({reader.here(), reader.here() + (length - 2)}, structure);
        } else if (code == marker_dqt) {
            read_dqt(reader, end, structure);
        } else if (is_start_of_frame(code)) {
            structure.frames.push_back(read_frame(reader, code));
        } else if (code == marker_sos) {
            structure.scans.push_back(read_scan(reader));
        }
        // Must precede the skip, where the unsigned difference would wrap if a segment's contents
        // had gone past its end.
        if (reader.position() > end) {
            throw std::runtime_error("segment contents overrun its length at byte " + std::to_string(end));
        }
        reader.skip(end - reader.position());
        if (code == marker_sos) {
            reader.skip_entropy_coded_data();
        }
    }
}

}  // namespace asset_tests
