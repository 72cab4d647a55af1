#pragma once

#include <gtest/gtest.h>

#include "jpeg_structure.h"

// Checks that the saver pictures and the dialog's tile share.
namespace asset_tests {

// One frame of the expected SOF marker, 8-bit, of the given size, with the
// three components Y, Cb, Cr (ids 1, 2, 3) at 1x1 sampling, Y on table 0 and
// both colour components on table 1.
testing::AssertionResult has_full_resolution_ycbcr_frame(const JpegStructure& structure, std::uint8_t sof_marker,
                                                         int width, int height);

// Exactly two 8-bit quantisation tables, ids 0 and 1.
testing::AssertionResult defines_two_quantisation_tables(const JpegStructure& structure);

// A valid progressive script: a DC scan first, AC scans of one component
// each, and every coefficient of every component sent and refined down to
// full precision (approximation 0).
testing::AssertionResult is_complete_progressive_script(const JpegStructure& structure);

// The JFIF APP0 segment directly follows SOI.
testing::AssertionResult starts_with_jfif(const JpegStructure& structure);

}  // namespace asset_tests
