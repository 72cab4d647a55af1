// The conversion every expected place on screen is computed with.

#include "TwipsScale.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

struct TwipsCase {
    int dotsPerInch;
    int twips;
    int pixels;
};

TEST(TwipsScale, RoundsExactlyWithHalvesToEven) {
    const TwipsCase cases[] = {
        {96, 2370, 158},  {96, 22, 1},     {96, 23, 2},                       // 15 twips a pixel: never a half
        {120, 2370, 198}, {120, 5010, 418}, {120, 3075, 256}, {120, 45, 4},  // 197.5, 417.5, 256.25, 3.75
        {120, 40, 3},     {120, 90, 8},     {120, 18, 2},     {120, 30, 2},  // 3.33, 7.5, 1.5, 2.5
        {168, 2370, 276}, {168, 5010, 584}, {168, 3075, 359}, {168, 1515, 177},
        {120, -18, -2},   {120, -30, -2},   {120, -6, 0},     {120, 0, 0},
    };
    for (const TwipsCase& c : cases)
        EXPECT_EQ(TwipsScale(c.dotsPerInch).pixels(c.twips), c.pixels) << c.twips << " twips at " << c.dotsPerInch;
}

TEST(TwipsScale, BoxConvertsEachEdgeOnItsOwn) {
    // 45 + 3,200 twips end at 270.42 pixels: 266 wide from 4, where the size
    // alone would be 266.67 and round to 267.
    EXPECT_EQ(TwipsScale(120).box(45, 40, 3200, 4600), (Rectangle{4, 3, 266, 384}));
    EXPECT_EQ(TwipsScale(96).box(45, 40, 3200, 4600), (Rectangle{3, 3, 213, 306}));
}

}  // namespace
}  // namespace e2e
