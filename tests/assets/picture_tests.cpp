// The thirteen saver pictures: sizes, codings and scan structure as the
// saver's image controls need them, and content that makes each change of
// picture visible.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "asset_files.h"
#include "jpeg_checks.h"
#include "jpeg_decoding.h"
#include "jpeg_structure.h"

namespace asset_tests {
namespace {

// One row of expectations, handed to the SaverPicture tests as their parameter. The index picks
// the file through picture_file_name and also names the test instance, so it must be unique.
struct PictureCase {
    int index;
    int width;
    int height;
    // True expects an SOF2 frame and more than one scan; false expects SOF0 and exactly one scan.
    bool progressive;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// PictureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PictureCase& picture, std::ostream* out) {
    *out << "picture " << picture.index << ", " << picture.width << " x " << picture.height << ", "
         << (picture.progressive ? "progressive" : "baseline");
}

// The indices must run from 0 without gaps: the tests over the whole folder loop from 0 to
// picture_count - 1 and do not read the index field. Picture 8 is the one baseline file and the
// one that is 458 high.
constexpr PictureCase picture_cases[] = {
    {0, 303, 450, true},  {1, 304, 450, true},  {2, 300, 450, true},  {3, 340, 450, true},  {4, 324, 450, true},
    {5, 331, 450, true},  {6, 299, 450, true},  {7, 311, 450, true},  {8, 307, 458, false}, {9, 318, 450, true},
    {10, 315, 450, true}, {11, 322, 450, true}, {12, 297, 450, true},
};
constexpr int picture_count = static_cast<int>(std::size(picture_cases));

std::vector<std::uint8_t> read_picture(int index) {
    return read_file(assets_folder() / "pictures" / picture_file_name(index));
}

class SaverPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(SaverPicture, FrameIsFullResolutionYCbCrOfTheListedSize) {
    const PictureCase& picture = GetParam();
    const JpegStructure structure = parse_jpeg(read_picture(picture.index));
    EXPECT_TRUE(has_full_resolution_ycbcr_frame(structure, picture.progressive ? marker_sof2 : marker_sof0,
                                                picture.width, picture.height));
    EXPECT_TRUE(defines_two_quantisation_tables(structure));
}

TEST_P(SaverPicture, IsAnUprightJfifFile) {
    const JpegStructure structure = parse_jpeg(read_picture(GetParam().index));
    EXPECT_TRUE(starts_with_jfif(structure));
    // No Exif segment, hence no orientation tag that could turn the picture.
    EXPECT_EQ(std::count(structure.markers.begin(), structure.markers.end(), marker_app1), 0);
    // back() needs a non-empty list, which holds because a parsed file has at least its SOI marker
    // there.
    EXPECT_EQ(structure.markers.back(), marker_eoi);
    EXPECT_EQ(structure.trailing_bytes, 0U);
}

TEST_P(SaverPicture, ScansFollowItsCoding) {
    const PictureCase& picture = GetParam();
    const JpegStructure structure = parse_jpeg(read_picture(picture.index));
    if (picture.progressive) {
        EXPECT_GT(structure.scans.size(), 1U);
        EXPECT_TRUE(is_complete_progressive_script(structure));
    } else {
        // An ASSERT, as front() on an empty vector is undefined and the test must stop before it.
        ASSERT_EQ(structure.scans.size(), 1U);
        const Scan& scan = structure.scans.front();
        // The single scan interleaves all three components and carries coefficients 0 to 63 in one
        // pass. Both approximation values at 0 mean that no low bits are held back for a later
        // scan.
        EXPECT_EQ(scan.component_ids, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(scan.spectral_start, 0);
        EXPECT_EQ(scan.spectral_end, 63);
        EXPECT_EQ(scan.approximation_high, 0);
        EXPECT_EQ(scan.approximation_low, 0);
    }
}

TEST_P(SaverPicture, DecodesCleanlyToItsSize) {
    const PictureCase& picture = GetParam();
    const DecodedJpeg decoded = decode_jpeg(read_picture(picture.index));
    EXPECT_EQ(decoded.width, picture.width);
    EXPECT_EQ(decoded.height, picture.height);
    EXPECT_TRUE(decoded.stored_as_ycbcr);
    EXPECT_EQ(decoded.progressive, picture.progressive);
    // Size and coding can match even when the decoder complained about the data, so the warnings
    // are checked as well.
    EXPECT_EQ(decoded.warnings, 0);
}

TEST_P(SaverPicture, ShowsAPictureRatherThanAFlatFill) {
    const DecodedJpeg decoded = decode_jpeg(read_picture(GetParam().index));
    double sum = 0;
    double sum_of_squares = 0;
    // The samples lie as red, green, blue for one pixel after another, hence the step of 3. The
    // two running sums are enough to get the spread in a single pass.
    for (std::size_t offset = 0; offset < decoded.rgb.size(); offset += 3) {
        // The BT.601 luma weights add up to 1, so luma stays on the 0 to 255 scale of the
        // channels.
        const double luma = 0.299 * decoded.rgb[offset] + 0.587 * decoded.rgb[offset + 1] + 0.114 * decoded.rgb[offset + 2];
        sum += luma;
        sum_of_squares += luma * luma;
    }
    const double pixels = static_cast<double>(decoded.rgb.size() / 3);
    const double mean = sum / pixels;
    // The standard deviation is the root of the mean square less the squared mean. Half the pixels
    // at 100 and half at 140 give 14800 - 14400 = 400 and so 20, which just misses the limit. A
    // flat fill comes out near 0, and a picture without pixels gives NaN, which fails the
    // comparison too.
    EXPECT_GT(std::sqrt(sum_of_squares / pixels - mean * mean), 20.0);
}

INSTANTIATE_TEST_SUITE_P(AllThirteen, SaverPicture, testing::ValuesIn(picture_cases),
                         [](const testing::TestParamInfo<PictureCase>& test) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and no duplicates. Picture 8 becomes
                             // AllThirteen/SaverPicture.DecodesCleanlyToItsSize/Picture8.
                             return "Picture" + std::to_string(test.param.index);
                         });

TEST(SaverPictures, FolderHoldsExactlyTheThirteen) {
    // Directory iteration has no fixed order, so both sides are sets. Comparing them whole reports
    // a missing picture as well as a stray file or subfolder.
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(assets_folder() / "pictures")) {
        found.insert(entry.path().filename().string());
    }
    std::set<std::string> expected;
    for (int index = 0; index < picture_count; ++index) {
        expected.insert(picture_file_name(index));
    }
    EXPECT_EQ(found, expected);
}

// A change of picture every 30 seconds must be plain to see, so no two
// pictures may share an overall colour.
TEST(SaverPictures, DifferClearlyInAverageColour) {
    // Euclidean distance between mean colours, in channel levels. Means that differ by 16, 16 and
    // 8 are sqrt(256 + 256 + 64) = 24 apart and just pass.
    constexpr double smallest_distance = 24;
    // Each picture is decoded once here, so that the pair loop below compares only three numbers
    // per picture.
    std::vector<std::array<double, 3>> means;
    for (int index = 0; index < picture_count; ++index) {
        means.push_back(mean_colour(decode_jpeg(read_picture(index))));
    }
    for (int first = 0; first < picture_count; ++first) {
        // Starting after first visits each unordered pair once, 13 * 12 / 2 = 78 in all, and never
        // compares a picture with itself.
        for (int second = first + 1; second < picture_count; ++second) {
            const auto& a = means[static_cast<std::size_t>(first)];
            const auto& b = means[static_cast<std::size_t>(second)];
            const double distance = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            EXPECT_GE(distance, smallest_distance) << "pictures " << first << " and " << second;
        }
    }
}

}  // namespace
}  // namespace asset_tests
