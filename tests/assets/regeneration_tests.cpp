// The committed assets are the generator's output: running it again must give
// the same files, byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "TemporaryDirectory.h"
#include "asset_files.h"

namespace asset_tests {
namespace {

std::set<std::string> files_under(const std::filesystem::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Relative names with forward slashes, such as pictures/ and a file name, match the
            // expected set on any platform.
            files.insert(entry.path().lexically_relative(folder).generic_string());
        }
    }
    return files;
}

TEST(AssetGenerator, ReproducesTheCommittedFilesByteForByte) {
    // A folder of its own, so that suites running at once never share one.
    const e2e::TemporaryDirectory output("quessa-assetgen");
    const std::string command = std::string("\"") + QUESSA_ASSETGEN + "\" \"" + output.path().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> expected{"tile.jpg", "quessa1.ico"};
    for (int index = 0; index < 13; ++index) {
        expected.insert("pictures/" + picture_file_name(index));
    }
    const std::set<std::string> generated = files_under(output.path());
    EXPECT_EQ(generated, expected);
    for (const std::string& name : generated) {
        EXPECT_TRUE(read_file(output.path() / name) == read_file(assets_folder() / name)) << name << " differs";
    }
}

}  // namespace
}  // namespace asset_tests
