// assetgen OUTDIR: paints every picture and the icon of the screen saver and
// writes them under OUTDIR, the same bytes on every run.

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "icon.h"
#include "jpeg_writer.h"
#include "pictures.h"
#include "tile.h"

namespace {

// Closes the stream before testing it, so that a failure to open, to write or to flush the last
// buffered bytes ends in the same exception. An existing file is replaced.
void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Pads to two digits so that names sort in show order: 7 gives picture07.jpg and 12 gives
// picture12.jpg.
std::string picture_file_name(int index) {
    const std::string number = std::to_string(index);
    return "picture" + std::string(number.size() < 2 ? "0" : "") + number + ".jpg";
}

void write_assets(const std::filesystem::path& folder) {
    const std::filesystem::path pictures_folder = folder / "pictures";
    // Creates the output folder too, as the parent of pictures, and accepts folders that already
    // exist.
    std::filesystem::create_directories(pictures_folder);

    const auto& pictures = assetgen::saver_pictures();
    for (int index = 0; index < assetgen::saver_picture_count; ++index) {
        const assetgen::SaverPicture& picture = pictures[static_cast<std::size_t>(index)];
        assetgen::JpegOptions options;
        // Only the coding varies between pictures; quality, density and the rest keep the defaults
        // of JpegOptions.
        options.coding = picture.coding;
        const assetgen::RgbImage image = picture.paint(picture.width, picture.height).to_image();
        write_file(pictures_folder / picture_file_name(index), assetgen::encode_jpeg(image, options));
    }
    write_file(folder / "tile.jpg", assetgen::make_tile_jpeg());
    write_file(folder / "quessa1.ico", assetgen::make_program_icon());
}

}  // namespace

// Exit status is 2 for a wrong argument count, 1 when painting, encoding or writing throws, and 0
// on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen OUTDIR\n";
        return 2;
    }
    try {
        write_assets(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "assetgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
