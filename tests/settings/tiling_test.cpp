#include "settings/Tiling.h"
#include "tests/support/ErrorCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using forms::Int16;

// ---------------------------------------------------------------------------
// Stand-ins for the dialog and its hidden picture box, in twips.

struct Tile {};

struct Draw {
    float x, y, width, height;
    bool operator==(const Draw&) const = default;
};

void PrintTo(const Draw& draw, std::ostream* out) {
    *out << "(" << draw.x << ", " << draw.y << ") " << draw.width << " x " << draw.height;
}

struct FakeForm {
    float width;
    float height;
    std::vector<Draw> draws;

    float Width() const { return width; }
    float Height() const { return height; }
    void PaintPicture(const Tile&, float x, float y, float boxWidth, float boxHeight) {
        draws.push_back({x, y, boxWidth, boxHeight});
    }
};

// Measures its design size until AutoSize makes it take its picture's.
struct FakeBox {
    float width;
    float height;
    float pictureWidth;
    float pictureHeight;
    Tile tile;

    void AutoSize(bool on) {
        if (!on) return;
        width = pictureWidth;
        height = pictureHeight;
    }
    float Width() const { return width; }
    float Height() const { return height; }
    const Tile& Picture() const { return tile; }
};

// The dialog as designed, at 15 twips per pixel: 5010 x 1515 twips, the
// 53 x 80 pixel tile in a box designed 735 x 1095.
FakeForm designedDialog() { return {.width = 5010, .height = 1515, .draws = {}}; }
FakeBox designedBox() { return {.width = 735, .height = 1095, .pictureWidth = 795, .pictureHeight = 1200, .tile = {}}; }

TEST(CoverWithTiles, DrawsTwentyFourTilesColumnByColumnAtFifteenTwipsPerPixel) {
    FakeForm dialog = designedDialog();
    FakeBox box = designedBox();
    tiling::coverWithTiles(dialog, box);

    // Eight columns of three, each column from the top; the column at 5565
    // and the row at 2400 lie wholly outside the dialog and are drawn anyway.
    const float columns[] = {0, 795, 1590, 2385, 3180, 3975, 4770, 5565};
    const float rows[] = {0, 1200, 2400};
    std::vector<Draw> expected;
    for (const float x : columns)
        for (const float y : rows) expected.push_back({x, y, 795, 1200});
    EXPECT_EQ(dialog.draws, expected);
}

TEST(CoverWithTiles, EveryPaintDrawsTheSameTilesAgain) {
    FakeForm dialog = designedDialog();
    FakeBox box = designedBox();
    tiling::coverWithTiles(dialog, box);
    const std::vector<Draw> first = dialog.draws;
    dialog.draws.clear();

    tiling::coverWithTiles(dialog, box);
    EXPECT_EQ(dialog.draws, first);
    EXPECT_EQ(box.Width(), 795);
    EXPECT_EQ(box.Height(), 1200);
}

// ---------------------------------------------------------------------------
// The last column or row index: area \ tile + 1 in whole twips.

struct IndexCase {
    std::string name;
    friend void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.name; }
    float areaSize;
    float tileSize;
    int lastIndex;
};

class LastIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(LastIndex, CountsOneTilePastTheEdge) {
    const IndexCase& c = GetParam();
    EXPECT_EQ(tiling::lastIndex(c.areaSize, c.tileSize), Int16(static_cast<std::int16_t>(c.lastIndex)));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LastIndex,
    ::testing::Values(
        IndexCase{"DesignedWidth", 5010, 795, 7}, IndexCase{"DesignedHeight", 1515, 1200, 2},
        // The tile ending flush with the edge is followed by two outside.
        IndexCase{"ExactMultipleOfTheWidth", 3180, 795, 5}, IndexCase{"ExactMultipleOfTheHeight", 2400, 1200, 3},
        IndexCase{"OneTileExactly", 795, 795, 2},
        IndexCase{"NarrowerThanATile", 500, 795, 1}, IndexCase{"LowerThanATile", 1199, 1200, 1},
        // Halves go to the even neighbour, before the division: 794.5 is
        // 794, 795.5 is 796.
        IndexCase{"TileOf794Point5IsWhole794", 794, 794.5f, 2},
        IndexCase{"TileOf795Point5IsWhole796", 795, 795.5f, 1},
        IndexCase{"AreaOf794Point5IsWhole794", 794.5f, 795, 1},
        IndexCase{"AreaOf795Point5IsWhole796", 795.5f, 796, 2},
        IndexCase{"FractionsRoundToNearest", 1589.6f, 795.4f, 3}),
    [](const auto& info) { return info.param.name; });

using testing_support::errorCodeOf;

TEST(LastIndex, PastItsLimitsRaisesTheRuntimesError) {
    EXPECT_EQ(errorCodeOf([] { tiling::lastIndex(5010, 0.4f); }), forms::errors::DivisionByZero);
    EXPECT_EQ(errorCodeOf([] { tiling::lastIndex(32767, 1); }), forms::errors::Overflow);
    EXPECT_EQ(errorCodeOf([] { tiling::lastIndex(3e9f, 795); }), forms::errors::Overflow);
}

}  // namespace
