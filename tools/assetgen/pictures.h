#pragma once

#include <array>

#include "canvas.h"
#include "jpeg_writer.h"

namespace assetgen {

// One of the saver's thirteen pictures: its pixel size, its coding and the
// function that paints it at that size.
struct SaverPicture {
    int width;
    int height;
    JpegCoding coding;
    Canvas (*paint)(int width, int height);
};

constexpr int saver_picture_count = 13;

// In show order.
const std::array<SaverPicture, saver_picture_count>& saver_pictures();

}  // namespace assetgen
