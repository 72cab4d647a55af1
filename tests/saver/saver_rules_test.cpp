#include "saver/SaverRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using forms::Int16;
using forms::Int32;

// ---------------------------------------------------------------------------
// Move and bounce

enum class Axis { Vertical, Horizontal };

// The picture's motion as the show starts it, with the screen it runs on.
struct Show {
    Int32 PosY = 0;
    Int32 PosX = 0;
    Int16 StepY = 40;
    Int16 StepX = 45;
    float screenWidth = 9600;
    float screenHeight = 7200;

    void frame() {
        saver::moveAndBounce({PosY, StepY, saver::pictureHeight, screenHeight},
                             {PosX, StepX, saver::pictureWidth, screenWidth});
    }
    Int32& position(Axis axis) { return axis == Axis::Vertical ? PosY : PosX; }
    Int16& step(Axis axis) { return axis == Axis::Vertical ? StepY : StepX; }
    float& screen(Axis axis) { return axis == Axis::Vertical ? screenHeight : screenWidth; }
};

TEST(MoveAndBounce, FirstFrameMovesBothAxesFromTheOrigin) {
    Show show;
    show.frame();
    EXPECT_EQ(show.PosX, Int32(45));
    EXPECT_EQ(show.PosY, Int32(40));
    EXPECT_EQ(show.StepX, Int16(45));
    EXPECT_EQ(show.StepY, Int16(40));
}

struct RoundTripCase {
    std::string name;
    friend void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }
    Axis axis;
    float screenSize;  // twips
    int farTurn;       // the position at which the picture turns back
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// One trip out and back on one axis: the picture goes out one step per frame,
// turns at farTurn, comes back to exactly 0 and sets out again.
TEST_P(RoundTrip, TurnsAtTheFarLimitAndAtZero) {
    const RoundTripCase& c = GetParam();
    Show show;
    show.screen(c.axis) = c.screenSize;
    const int step = show.step(c.axis).value();

    std::vector<int> trail;
    do {
        show.frame();
        trail.push_back(show.position(c.axis).value());
    } while (trail.back() != 0 && trail.size() < 10000);

    ASSERT_EQ(trail.back(), 0) << "never came back to the start";
    EXPECT_EQ(*std::max_element(trail.begin(), trail.end()), c.farTurn);
    EXPECT_EQ(static_cast<int>(trail.size()), 2 * c.farTurn / step);
    EXPECT_GE(*std::min_element(trail.begin(), trail.end()), 0);
    show.frame();
    EXPECT_EQ(show.position(c.axis), Int32(step)) << "sets out again after touching 0";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RoundTrip,
    ::testing::Values(
        // 640 x 480 pixels at 15 twips per pixel: limits 6,400 and 2,600.
        RoundTripCase{"Across640PixelsAt15", Axis::Horizontal, 9600, 6435},
        RoundTripCase{"Down480PixelsAt15", Axis::Vertical, 7200, 2600},
        // 640 x 480 at 12 twips per pixel: limits 4,480 and 1,160.
        RoundTripCase{"Across640PixelsAt12", Axis::Horizontal, 7680, 4500},
        RoundTripCase{"Down480PixelsAt12", Axis::Vertical, 5760, 1160},
        // The largest screens on which 16-bit positions would still do.
        RoundTripCase{"Across35960Twips", Axis::Horizontal, 35960, 32760},
        RoundTripCase{"Down37360Twips", Axis::Vertical, 37360, 32760},
        // One pixel more, and 4,000 x 3,000 pixels: past 32,767 twips.
        RoundTripCase{"Across2398Pixels", Axis::Horizontal, 35970, 32805},
        RoundTripCase{"Down2491Pixels", Axis::Vertical, 37365, 32800},
        RoundTripCase{"Across4000Pixels", Axis::Horizontal, 60000, 56835},
        RoundTripCase{"Down3000Pixels", Axis::Vertical, 45000, 40400},
        // Screens at most one step larger than the box: one step out and back.
        RoundTripCase{"Across3245Twips", Axis::Horizontal, 3245, 45},
        RoundTripCase{"Down4640Twips", Axis::Vertical, 4640, 40},
        // Screens smaller than the box: both tests hold at 0, one turn only.
        RoundTripCase{"AcrossSmallerThanTheBox", Axis::Horizontal, 1500, 45},
        RoundTripCase{"DownSmallerThanTheBox", Axis::Vertical, 3000, 40}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

struct ShrinkCase {
    std::string name;
    friend void PrintTo(const ShrinkCase& c, std::ostream* out) { *out << c.name; }
    Axis axis;
    int position;
    int step;
    float newScreenSize;
    std::vector<int> trail;  // positions of the next frames
};

class ShrinkingScreen : public ::testing::TestWithParam<ShrinkCase> {};

// The limits are read anew every frame: a picture left beyond a new, nearer
// limit turns at every frame, or carries on when it can get back inside.
TEST_P(ShrinkingScreen, FollowsTheNewLimit) {
    const ShrinkCase& c = GetParam();
    Show show;
    show.position(c.axis) = c.position;
    show.step(c.axis) = static_cast<std::int16_t>(c.step);
    show.screen(c.axis) = c.newScreenSize;
    for (int expected : c.trail) {
        show.frame();
        EXPECT_EQ(show.position(c.axis).value(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShrinkingScreen,
    ::testing::Values(
        // 9,600 wide becomes 6,400 (limit 3,200).
        ShrinkCase{"BeyondMovingTowardsTheEdge", Axis::Horizontal, 6000, 45, 6400, {6045, 6000, 6045, 6000}},
        ShrinkCase{"StepsBeyondMovingAway", Axis::Horizontal, 5000, -45, 6400, {4955, 5000, 4955, 5000}},
        ShrinkCase{"LessThanAStepBeyondMovingAway", Axis::Horizontal, 3225, -45, 6400, {3180, 3135, 3090}},
        // 7,200 tall becomes 6,000 (limit 1,400).
        ShrinkCase{"DownBeyondMovingTowardsTheEdge", Axis::Vertical, 2000, 40, 6000, {2040, 2000, 2040, 2000}}),
    [](const ::testing::TestParamInfo<ShrinkCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Picture cycle

TEST(NextPictureIndex, CountsUpAndWrapsAfterTheThirteenth) {
    const std::vector<std::pair<int, int>> cases{{0, 1}, {5, 6}, {11, 12}, {12, 0}};
    for (const auto& [index, next] : cases)
        EXPECT_EQ(saver::nextPictureIndex(static_cast<std::int16_t>(index)), Int16(static_cast<std::int16_t>(next)))
            << "after " << index;
}

TEST(NextPictureIndex, ThirteenTicksShowEveryPictureOnce) {
    Int16 index = 7;
    std::set<int> shown;
    for (int tick = 0; tick < 13; ++tick) {
        index = saver::nextPictureIndex(index);
        shown.insert(index.value());
    }
    EXPECT_EQ(index, Int16(7));
    EXPECT_EQ(shown.size(), 13u);
    EXPECT_EQ(*shown.begin(), 0);
    EXPECT_EQ(*shown.rbegin(), 12);
}

// ---------------------------------------------------------------------------
// Mouse exit

using ReportList = std::vector<std::pair<float, float>>;  // (x, y) twips, in order

struct PointerCase {
    std::string name;
    friend void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.name; }
    std::pair<float, float> twipsPerPixel;  // across, down
    ReportList reports;
    std::vector<int> jumps;  // the reports that end the saver
    std::pair<int, int> reference;  // LastX, LastY after the last report
};

class FollowPointer : public ::testing::TestWithParam<PointerCase> {};

// Reports in order from the window's opening, when there is no reference.
TEST_P(FollowPointer, EndsOnlyOnAJumpOfMoreThanTwoPixels) {
    const PointerCase& c = GetParam();
    Int32 LastX = 0;
    Int32 LastY = 0;
    std::vector<int> jumps;
    for (std::size_t report = 0; report < c.reports.size(); ++report) {
        const auto [x, y] = c.reports[report];
        if (saver::followPointer(LastX, LastY, x, y, c.twipsPerPixel.first, c.twipsPerPixel.second))
            jumps.push_back(static_cast<int>(report));
    }
    EXPECT_EQ(jumps, c.jumps);
    EXPECT_EQ(LastX.value(), c.reference.first);
    EXPECT_EQ(LastY.value(), c.reference.second);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, FollowPointer,
    ::testing::Values(
        PointerCase{"FirstReportSeeds", {15, 15}, {{4500, 3000}}, {}, {4500, 3000}},
        PointerCase{"FirstReportAtTheLastPixel", {15, 15}, {{9585, 7185}}, {}, {9585, 7185}},
        PointerCase{"TwoPixelsAcross", {15, 15}, {{3000, 3000}, {3030, 3000}}, {}, {3030, 3000}},
        PointerCase{"TwoPixelsDown", {15, 15}, {{3000, 3000}, {3000, 2970}}, {}, {3000, 2970}},
        PointerCase{"TwoPixelsOnBothAxes", {15, 15}, {{3000, 3000}, {3030, 3030}}, {}, {3030, 3030}},
        PointerCase{"ThreePixelsAcross", {15, 15}, {{3000, 3000}, {3045, 3000}}, {1}, {0, 0}},
        PointerCase{"ThreePixelsBackLeft", {15, 15}, {{3000, 3000}, {2955, 3000}}, {1}, {0, 0}},
        PointerCase{"ThreePixelsDown", {15, 15}, {{3000, 3000}, {3000, 3045}}, {1}, {0, 0}},
        PointerCase{"ThreeAcrossTwoDown", {15, 15}, {{3000, 3000}, {3045, 3030}}, {1}, {0, 0}},
        PointerCase{"UnchangedReports", {15, 15}, ReportList(50, {3000, 3000}), {}, {3000, 3000}},
        PointerCase{"ReportAfterAJumpSeedsAgain", {15, 15}, {{3000, 3000}, {3045, 3000}, {6000, 6000}}, {1},
                    {6000, 6000}},
        // A report on the first column or row leaves no reference behind.
        PointerCase{"FirstColumnReseeds", {15, 15}, {{30, 3000}, {0, 3000}, {6000, 6000}}, {}, {6000, 6000}},
        PointerCase{"FirstRowReseeds", {15, 15}, {{3000, 15}, {3000, 0}, {600, 6000}}, {}, {600, 6000}},
        PointerCase{"SecondColumnKeepsTheReference", {15, 15}, {{45, 3000}, {15, 3000}, {6000, 6000}}, {2}, {0, 0}},
        // At 12 twips per pixel the threshold is 24 twips.
        PointerCase{"TwoPixelsAt12", {12, 12}, {{3000, 3000}, {3024, 3024}}, {}, {3024, 3024}},
        PointerCase{"ThreePixelsAt12", {12, 12}, {{3000, 3000}, {3036, 3000}}, {1}, {0, 0}},
        PointerCase{"ThirtyTwipsAt12", {12, 12}, {{3000, 3000}, {3000, 3030}}, {1}, {0, 0}},
        // Each axis has its own factor.
        PointerCase{"TwoPixelsAcrossAt15By12", {15, 12}, {{3000, 3000}, {3030, 3024}}, {}, {3030, 3024}},
        PointerCase{"ThirtyTwipsDownAt15By12", {15, 12}, {{3000, 3000}, {3000, 3030}}, {1}, {0, 0}},
        // The reference rounds halves to even: 1,000.5 is kept as 1,000, so
        // the next 15-twip move measures 15.5, a jump at 7.5 twips per pixel;
        // 1,001.5 is kept as 1,002 and the same move measures 14.5.
        PointerCase{"HalfRoundsDownToEven", {7.5f, 7.5f}, {{1000.5f, 3000}, {1015.5f, 3000}}, {1}, {0, 0}},
        PointerCase{"HalfRoundsUpToEven", {7.5f, 7.5f}, {{1001.5f, 3000}, {1016.5f, 3000}}, {}, {1016, 3000}},
        PointerCase{"ReferenceOfHalves", {15, 15}, {{22.5f, 23.5f}}, {}, {22, 24}},
        // A 4,000 x 3,000 pixel screen: coordinates past 32,767 twips.
        PointerCase{"FarCornerOfALargeScreen", {15, 15}, {{59985, 44985}, {59955, 44955}}, {}, {59955, 44955}}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

TEST(FollowPointer, SlowCrawlAcrossTheWholeScreenNeverEnds) {
    Int32 LastX = 0;
    Int32 LastY = 0;
    int jumps = 0;
    // Two pixels per report, diagonally, corner to corner of 640 x 480.
    for (int pixel = 1; pixel < 480; pixel += 2)
        jumps += saver::followPointer(LastX, LastY, pixel * 15.0f, pixel * 15.0f, 15, 15);
    for (int pixel = 479; pixel < 640; pixel += 2)
        jumps += saver::followPointer(LastX, LastY, pixel * 15.0f, 479 * 15.0f, 15, 15);
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(LastX, Int32(639 * 15));
}

}  // namespace
