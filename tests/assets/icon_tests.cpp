// The program icon: six BMP images, 16, 32 and 48 pixels at 256 and at 16
// colours, each with a transparency mask.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>

#include "asset_files.h"
#include "icon_structure.h"

namespace asset_tests {
namespace {

struct IconCase {
    int size;
    int bits_per_pixel;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IconCase; without it a failing case would be printed as raw bytes.
void PrintTo(const IconCase& image, std::ostream* out) {
    *out << image.size << " px at " << image.bits_per_pixel << " bits per pixel";
}

constexpr IconCase icon_cases[] = {{16, 8}, {16, 4}, {32, 8}, {32, 4}, {48, 8}, {48, 4}};

std::vector<std::uint8_t> read_icon_bytes() { return read_file(assets_folder() / "quessa1.ico"); }

// Matches on the directory entry alone, which leaves the bitmap header to be checked
// independently. The pointer leads into the given icon's vector and is valid only while that icon
// lives and its images are not changed; null means no match.
const IconImage* find_image(const IconFile& icon, int size, int bits_per_pixel) {
    const auto found = std::find_if(icon.images.begin(), icon.images.end(), [&](const IconImage& image) {
        return image.entry.width == size && image.entry.bit_count == bits_per_pixel;
    });
    return found == icon.images.end() ? nullptr : &*found;
}

TEST(ProgramIcon, HoldsOneImageForEachSizeAndDepth) {
    const IconFile icon = parse_icon(read_icon_bytes());
    EXPECT_EQ(icon.reserved, 0);
    EXPECT_EQ(icon.type, 1);
    // A multiset ignores the order of the images but still counts duplicates: a second 16-pixel,
    // 8-bit image would make seven elements against six and fail.
    std::multiset<std::pair<int, int>> found;
    for (const IconImage& image : icon.images) {
        found.insert({image.entry.width, image.entry.bit_count});
    }
    std::multiset<std::pair<int, int>> expected;
    for (const IconCase& image : icon_cases) {
        expected.insert({image.size, image.bits_per_pixel});
    }
    EXPECT_EQ(found, expected);
}

// Walks the images by offset and checks that each begins where the one before it ended, with no
// gap, overlap or spare bytes.
TEST(ProgramIcon, ImagesFillTheFileBackToBack) {
    const std::vector<std::uint8_t> bytes = read_icon_bytes();
    const IconFile icon = parse_icon(bytes);
    // Sorts pointers rather than images, so the pixel data is not moved about.
    std::vector<const IconImage*> by_offset;
    for (const IconImage& image : icon.images) {
        by_offset.push_back(&image);
    }
    std::sort(by_offset.begin(), by_offset.end(),
              [](const IconImage* first, const IconImage* second) { return first->entry.offset < second->entry.offset; });
    // The file header takes 6 bytes and each directory entry 16, so with six images the first
    // bitmap begins at 6 + 96 = 102.
    std::size_t expected_offset = 6 + 16 * icon.images.size();
    for (const IconImage* image : by_offset) {
        EXPECT_EQ(image->entry.offset, expected_offset);
        EXPECT_EQ(image->entry.bytes_in_resource, image->expected_length());
        // Continues from the entry's own offset, not the expected one, so a single misplaced image
        // does not make all the later ones fail as well.
        expected_offset = image->entry.offset + image->entry.bytes_in_resource;
    }
    // The last image must end exactly at the end of the file.
    EXPECT_EQ(expected_offset, bytes.size());
}

// Compares the masks pixel by pixel, so a difference of one pixel between the 8-bit and 4-bit
// image of a size fails.
TEST(ProgramIcon, BothDepthsOfASizeShareOneOutline) {
    const IconFile icon = parse_icon(read_icon_bytes());
    for (const int size : {16, 32, 48}) {
        const IconImage* rich = find_image(icon, size, 8);
        const IconImage* plain = find_image(icon, size, 4);
        ASSERT_NE(rich, nullptr);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(rich->transparent, plain->transparent) << size << " pixels";
    }
}

// Parses the icon afresh for each case and picks out the image under test. The image pointer leads
// into the fixture's own icon, so that icon must be assigned first and left unmodified afterwards.
class ProgramIconImage : public testing::TestWithParam<IconCase> {
protected:
    void SetUp() override {
        icon_ = parse_icon(read_icon_bytes());
        image_ = find_image(icon_, GetParam().size, GetParam().bits_per_pixel);
        ASSERT_NE(image_, nullptr);
    }

    IconFile icon_;
    const IconImage* image_ = nullptr;
};

TEST_P(ProgramIconImage, DirectoryEntryAgreesWithBitmapHeader) {
    const auto [size, bits_per_pixel] = GetParam();
    const IconDirectoryEntry& entry = image_->entry;
    EXPECT_EQ(entry.height, size);
    EXPECT_EQ(entry.colour_count, bits_per_pixel == 4 ? 16 : 0);  // 0 stands for 256 or more
    EXPECT_EQ(entry.planes, 1);
    const IconBitmapHeader& header = image_->header;
    EXPECT_EQ(header.width, size);
    EXPECT_EQ(header.height, 2 * size);
    EXPECT_EQ(header.planes, 1);
    EXPECT_EQ(header.bit_count, bits_per_pixel);
    // The parsed palette follows the header's colour count when that is non-zero, so this also
    // rejects a palette shorter than the depth allows: 16 or 256 entries are required.
    EXPECT_EQ(image_->palette.size(), std::size_t{1} << bits_per_pixel);
}

TEST_P(ProgramIconImage, MaskCutsOutTheMotif) {
    const auto& transparent = image_->transparent;
    const auto opaque = static_cast<double>(std::count(transparent.begin(), transparent.end(), false));
    EXPECT_GT(std::count(transparent.begin(), transparent.end(), true), 0);
    // At least half the square must be opaque: for 32 pixels, 512 of 1024. Dividing as double
    // keeps the fraction.
    EXPECT_GE(opaque / static_cast<double>(transparent.size()), 0.5) << "the motif fills too little of the square";
    // Under the mask the colour must be black, or the screen shows through altered.
    for (std::size_t pixel = 0; pixel < transparent.size(); ++pixel) {
        if (transparent[pixel]) {
            // Compares the colour rather than the index, so black may be at any place in the
            // palette. The fatal form stops at the first bad pixel instead of reporting each one.
            ASSERT_EQ(image_->palette[static_cast<std::size_t>(image_->indexes[pixel])], (Rgb{0, 0, 0})) << "pixel " << pixel;
        }
    }
}

// Counts distinct colours among opaque pixels only, so the black under the mask does not add to
// the total. Palette entries of equal colour count once.
TEST_P(ProgramIconImage, MotifUsesSeveralColours) {
    std::set<Rgb> colours;
    for (std::size_t pixel = 0; pixel < image_->indexes.size(); ++pixel) {
        if (!image_->transparent[pixel]) {
            colours.insert(image_->palette[static_cast<std::size_t>(image_->indexes[pixel])]);
        }
    }
    EXPECT_GE(colours.size(), 5U);
    // The 16-pixel image is exempt from the stricter limit; the larger 8-bit ones must show more
    // colours than a 4-bit image can hold.
    if (GetParam().bits_per_pixel == 8 && GetParam().size >= 32) {
        EXPECT_GT(colours.size(), 16U) << "the 256-colour image is no richer than the 16-colour one";
    }
}

// Makes names such as "Size16Bits8". GoogleTest requires them to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(SixImages, ProgramIconImage, testing::ValuesIn(icon_cases),
                         [](const testing::TestParamInfo<IconCase>& test) {
                             return "Size" + std::to_string(test.param.size) + "Bits" +
                                    std::to_string(test.param.bits_per_pixel);
                         });

}  // namespace
}  // namespace asset_tests
