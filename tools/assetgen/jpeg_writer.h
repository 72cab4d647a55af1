#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace assetgen {

enum class JpegCoding {
    progressive,
    baseline,  // one interleaved scan
};

// Every file is JFIF YCbCr with full-resolution colour (1x1 sampling for all
// three components) and the two standard quantisation tables: 0 for Y, 1 for
// Cb and Cr.
struct JpegOptions {
    JpegCoding coding = JpegCoding::progressive;
    int quality = 90;
    int jfif_minor_version = 1;  // JFIF 1.0x
    int dots_per_inch = 72;
    std::string comment;         // written as a COM marker when not empty
};

std::vector<std::uint8_t> encode_jpeg(const RgbImage& image, const JpegOptions& options);

}  // namespace assetgen
