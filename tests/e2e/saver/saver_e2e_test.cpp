// The saver as its user meets it: quessa1.scr under Wine, over a desktop
// covered with a known pattern, driven with the pointer and the keyboard.

#include "Harness.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char saverTitle[] = "Lorvenna Screen Saver";
constexpr e2e::Rgb tint{170, 210, 250};
constexpr int pictureWidth = 3200;
constexpr int pictureHeight = 4600;
constexpr int twipsPerInch = 1440;

e2e::Rectangle boundingBox(const e2e::Rectangle& a, const e2e::Rectangle& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - top};
}

// The smallest box around the pixels of a width x height picture at which
// marked(x, y) holds; nothing when it holds nowhere.
template <typename Marked>
std::optional<e2e::Rectangle> boxAround(int width, int height, Marked marked) {
    std::optional<e2e::Rectangle> area;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (marked(x, y)) area = area ? boundingBox(*area, {x, y, 1, 1}) : e2e::Rectangle{x, y, 1, 1};
    return area;
}

bool nothingPainted(int, int) { return false; }

// How a grab compares with the tinted desktop: every pixel outside the
// painted part must be the desktop's exactly; inside it, the picture shows,
// and a picture pixel may match the desktop's now and then by chance.
struct BackdropComparison {
    std::size_t backdropPixels = 0;
    std::size_t backdropMismatches = 0;
    std::string firstMismatch;
    std::size_t paintedPixels = 0;
    std::size_t paintedLikeBackdrop = 0;

    bool paintedShowsPicture() const { return paintedLikeBackdrop * 50 <= paintedPixels; }
};

std::ostream& operator<<(std::ostream& out, const BackdropComparison& c) {
    out << c.backdropMismatches << " of " << c.backdropPixels << " desktop pixels differ";
    if (!c.firstMismatch.empty()) out << " (first " << c.firstMismatch << ")";
    return out << "; " << c.paintedLikeBackdrop << " of " << c.paintedPixels << " painted pixels look like the desktop";
}

// One display with the pattern on its root window, where the saver runs.
class SaverScreen {
public:
    explicit SaverScreen(const e2e::WineSession& session)
        : session_(session), scale_(session.dotsPerInch), screen_(session),
          desktop_(e2e::RgbImage::pattern(std::min(screen_.width(), 640), std::min(screen_.height(), 480))) {
        screen_.setRootPattern(desktop_);
    }

    e2e::XScreen& screen() { return screen_; }
    const e2e::WineSession& session() const { return session_; }
    int width() const { return screen_.width(); }
    int height() const { return screen_.height(); }

    // The pixels the picture covers when its top left corner is at (left,
    // top) twips, clipped to the screen.
    e2e::Rectangle pictureBox(int left, int top) const {
        const e2e::Rectangle box = scale_.box(left, top, pictureWidth, pictureHeight);
        return {box.x, box.y, std::min(box.x + box.width, width()) - box.x,
                std::min(box.y + box.height, height()) - box.y};
    }
    // The frame at which the picture, running down and right by (45, 40)
    // twips a frame from the top left corner, first reaches a far limit and
    // turns.
    int turningFrame() const {
        const int spanX = width() * twipsPerInch / session_.dotsPerInch - pictureWidth;
        const int spanY = height() * twipsPerInch / session_.dotsPerInch - pictureHeight;
        int frame = 1;
        while (45 * frame < spanX && 40 * frame < spanY) ++frame;
        return frame;
    }

    // What the saver shows where it has painted nothing: the desktop, which
    // repeats the pattern, ANDed with the tint.
    e2e::Rgb backdrop(int x, int y) const {
        return desktop_.pixel(x % desktop_.width(), y % desktop_.height()) & tint;
    }

    BackdropComparison compare(const e2e::RgbImage& shot, const e2e::Rectangle& area,
                               const std::function<bool(int, int)>& painted) const {
        BackdropComparison result;
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const int screenX = area.x + x;
                const int screenY = area.y + y;
                const bool likeBackdrop = shot.pixel(x, y) == backdrop(screenX, screenY);
                if (painted(screenX, screenY)) {
                    ++result.paintedPixels;
                    result.paintedLikeBackdrop += likeBackdrop;
                } else {
                    ++result.backdropPixels;
                    if (!likeBackdrop && result.backdropMismatches++ == 0) {
                        std::ostringstream where;
                        where << "(" << screenX << ", " << screenY << ") shows " << shot.pixel(x, y) << " for "
                              << backdrop(screenX, screenY);
                        result.firstMismatch = where.str();
                    }
                }
            }
        }
        return result;
    }

    // Waits until the bottom row shows the tinted desktop: the saver's window
    // shows the copy untinted for a moment before it tints it.
    bool waitForTintedBackdrop() {
        const e2e::Rectangle lastRow{0, height() - 1, width(), 1};
        return e2e::waitUntil(
            [&] { return compare(screen_.grab(lastRow), lastRow, nothingPainted).backdropMismatches == 0; },
            60s);
    }

    // True when some pixels of the area show something other than the backdrop.
    bool showsPicture(const e2e::Rectangle& area) {
        const e2e::RgbImage shot = screen_.grab(area);
        return compare(shot, area, nothingPainted).backdropMismatches * 20 >
               static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
    }

    // Waits until the area shows the picture and then stays as it is, over
    // several frames; returns what it shows.
    std::optional<e2e::RgbImage> waitForPaintedAndSettled(const e2e::Rectangle& area, std::chrono::seconds timeout) {
        std::optional<e2e::RgbImage> previous;
        std::optional<e2e::RgbImage> settled;
        e2e::waitUntil(
            [&] {
                e2e::RgbImage now = screen_.grab(area);
                const bool painted = compare(now, area, nothingPainted).backdropMismatches > 0;
                if (painted && previous && e2e::countDifferentPixels(*previous, now) == 0) settled = now;
                previous = std::move(now);
                return settled.has_value();
            },
            timeout, 300ms);
        return settled;
    }

    // Waits until the area, by default the whole screen, has changed count
    // times: a frame each.
    bool waitForFrames(int count, std::optional<e2e::Rectangle> area = std::nullopt) {
        const e2e::Rectangle watched = area.value_or(e2e::Rectangle{0, 0, width(), height()});
        e2e::RgbImage previous = screen_.grab(watched);
        int changes = 0;
        return e2e::waitUntil(
            [&] {
                e2e::RgbImage now = screen_.grab(watched);
                if (e2e::countDifferentPixels(previous, now) == 0) return false;
                previous = std::move(now);
                return ++changes >= count;
            },
            20s, 10ms);
    }

    // The saver's windows that show, counted: a second saver would add one.
    std::size_t countShownSaverWindows() { return screen_.viewableWindows(saverTitle).size(); }

private:
    e2e::WineSession session_;
    e2e::TwipsScale scale_;
    e2e::XScreen screen_;
    e2e::RgbImage desktop_;
};

// The saver started with a switch, over a fresh pattern, on the main screen
// at its dpi.
class Saver : public ::testing::Test {
protected:
    explicit Saver(int dotsPerInch = e2e::defaultDotsPerInch)
        : display(environment.session(e2e::Screen::Main, dotsPerInch)) {}

    // Starts quessa1.scr with the pointer at (300, 200) and waits until its
    // window shows the tinted desktop.
    void startSaver(const std::vector<std::string>& arguments = {"/S"}) {
        display.screen().movePointer(300, 200);
        launched = Clock::now();
        saver.emplace(display.session(), environment.scr(), arguments);
        ASSERT_TRUE(display.screen().waitForWindow(saverTitle, 60s)) << "the saver's window never showed";
        shown = Clock::now();
        ASSERT_TRUE(display.waitForTintedBackdrop()) << "the desktop never showed tinted";
    }

    // The next test starts on an empty screen.
    void TearDown() override {
        if (saver) saver->kill();
        EXPECT_TRUE(display.screen().waitForWindowGone(saverTitle, 10s));
    }

    bool ended(std::chrono::seconds timeout = 10s) {
        const std::optional<int> code = saver->waitForExit(timeout);
        return code.has_value() && *code == 0;
    }

    e2e::TestEnvironment environment;
    SaverScreen display;
    std::optional<e2e::WineProcess> saver;
    Clock::time_point launched;
    Clock::time_point shown;
};

// ---------------------------------------------------------------------------
// The backdrop and the trail

struct FirstFramesCase {
    std::string name;
    int dotsPerInch;
    e2e::Rectangle firstBox;  // pixels: the first frame, at (45, 40) twips
};

std::ostream& operator<<(std::ostream& out, const FirstFramesCase& c) { return out << c.name; }

// The base comes first: the saver's session is the parameter's.
class FirstFrames : public ::testing::WithParamInterface<FirstFramesCase>, public Saver {
protected:
    FirstFrames() : Saver(GetParam().dotsPerInch) {}
};

// While the picture still runs straight down and right from the top left
// corner, frame k has painted it at (45k, 40k) twips, each edge rounded to
// the screen's pixels; everything else is the tinted desktop, to the last row
// and column.
TEST_P(FirstFrames, DesktopShowsTintedAroundThem) {
    const FirstFramesCase& c = GetParam();
    ASSERT_EQ(display.pictureBox(45, 40), c.firstBox) << "the case does not match its twips at " << c.dotsPerInch << " dpi";
    ASSERT_NO_FATAL_FAILURE(startSaver({"/s"}));
    const e2e::RgbImage shot = display.screen().grabScreen();
    const e2e::Rectangle all{0, 0, display.width(), display.height()};

    // The first frame is the top left of what is painted; the newest frame's
    // bottom right corner tells how many frames there were.
    const std::optional<e2e::Rectangle> painted = boxAround(
        shot.width(), shot.height(), [&](int x, int y) { return !(shot.pixel(x, y) == display.backdrop(x, y)); });
    ASSERT_TRUE(painted) << "no frame painted yet";
    EXPECT_EQ(painted->x, c.firstBox.x);
    EXPECT_EQ(painted->y, c.firstBox.y);
    int frames = 0;
    for (int k = 1; k < display.turningFrame() && frames == 0; ++k) {
        const e2e::Rectangle box = display.pictureBox(45 * k, 40 * k);
        if (box.x + box.width == painted->x + painted->width && box.y + box.height == painted->y + painted->height)
            frames = k;
    }
    ASSERT_GT(frames, 0) << "the painted area, " << *painted
                         << ", ends where no frame before the first turn ends: off the steps, or the grab came "
                            "after the turn";

    std::vector<e2e::Rectangle> trail;
    for (int k = 1; k <= frames; ++k) trail.push_back(display.pictureBox(45 * k, 40 * k));
    const BackdropComparison everything = display.compare(shot, all, [&](int x, int y) {
        return std::any_of(trail.begin(), trail.end(), [&](const e2e::Rectangle& box) { return contains(box, x, y); });
    });
    EXPECT_EQ(everything.backdropMismatches, 0u) << everything;
    EXPECT_TRUE(everything.paintedShowsPicture()) << everything;

    // Only the first frame covers the columns left of the second one: it
    // stood at (45, 40) twips, not at the origin and not a step further on,
    // and reaches down to its own bottom row.
    const e2e::Rectangle firstFrameOnly{c.firstBox.x, c.firstBox.y, display.pictureBox(90, 80).x - c.firstBox.x,
                                        c.firstBox.height};
    const BackdropComparison first = display.compare(
        shot.region(firstFrameOnly.x, firstFrameOnly.y, firstFrameOnly.width, firstFrameOnly.height), firstFrameOnly,
        [](int, int) { return true; });
    EXPECT_TRUE(first.paintedShowsPicture()) << first;
}

// The picture's 3,200 x 4,600 twips cover 213 x 306 pixels from (3, 3) at 96
// dpi, and 266 x 384 from (4, 3) at 120 (12 twips a pixel), where 45 and 40
// twips are 3.75 and 3.33 pixels.
INSTANTIATE_TEST_SUITE_P(Dpi, FirstFrames,
                         ::testing::Values(FirstFramesCase{"At96", 96, {3, 3, 213, 306}},
                                           FirstFramesCase{"At120", 120, {4, 3, 266, 384}}),
                         [](const ::testing::TestParamInfo<FirstFramesCase>& info) { return info.param.name; });

struct EdgeCase {
    std::string edge;
    e2e::Rectangle band;  // pixels that only the frames at this edge reach
    int left, top;        // twips: where the picture turns at this edge
};

// The picture turns where it first reaches or passes an edge, painted there
// once: down at 2,600, right at 6,435, and at exactly 0 up and left. Each band
// below is reached by that turning frame alone for many frames afterwards.
TEST_F(Saver, TrailTurnsAtTheEdgesOfTheScreen) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    const int width = display.width();
    const int height = display.height();
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    const EdgeCase edges[] = {
        {"bottom", {0, 477, width, 3}, 2925, 2600},
        {"top", {0, 0, width, 3}, 5850, 0},
        {"right", {639, 0, 1, height}, 6435, 520},
        {"left", {0, 0, 3, height}, 0, 1040},
    };
    for (const EdgeCase& edge : edges) {
        SCOPED_TRACE(edge.edge);
        const std::optional<e2e::RgbImage> band = display.waitForPaintedAndSettled(edge.band, 120s);
        ASSERT_TRUE(band) << "the picture never reached the " << edge.edge << " edge";
        const e2e::Rectangle turning = display.pictureBox(edge.left, edge.top);
        const BackdropComparison seen =
            display.compare(*band, edge.band, [&](int x, int y) { return contains(turning, x, y); });
        EXPECT_EQ(seen.backdropMismatches, 0u) << seen;
        EXPECT_TRUE(seen.paintedShowsPicture()) << seen;
    }
}

// The newest frame's picture, cut out of the screen: two grabs one frame
// apart differ exactly in the box that frame painted.
class NewestPicture {
public:
    explicit NewestPicture(SaverScreen& display) : display_(display) {}

    // A coarse fingerprint of the picture: the mean colour of 4 x 6 blocks
    // inside its box, which a shift of a pixel or two hardly changes.
    using Fingerprint = std::array<e2e::Rgb, 24>;

    std::optional<Fingerprint> next(std::chrono::seconds timeout) {
        std::optional<Fingerprint> found;
        e2e::RgbImage previous = display_.screen().grabScreen();
        e2e::waitUntil(
            [&] {
                e2e::RgbImage now = display_.screen().grabScreen();
                const std::optional<e2e::Rectangle> changed = changedArea(previous, now);
                if (changed && changed->width >= 205 && changed->width <= 214 && changed->height >= 295 &&
                    changed->height <= 307)
                    found = fingerprint(now, *changed);
                previous = std::move(now);
                return found.has_value();
            },
            timeout, 10ms);
        return found;
    }

    static int difference(const Fingerprint& a, const Fingerprint& b) {
        int largest = 0;
        for (std::size_t index = 0; index < a.size(); ++index)
            largest = std::max(largest, e2e::maxChannelDifference(a[index], b[index]));
        return largest;
    }

private:
    static std::optional<e2e::Rectangle> changedArea(const e2e::RgbImage& before, const e2e::RgbImage& after) {
        return boxAround(after.width(), after.height(),
                         [&](int x, int y) { return !(before.pixel(x, y) == after.pixel(x, y)); });
    }

    static Fingerprint fingerprint(const e2e::RgbImage& shot, const e2e::Rectangle& box) {
        Fingerprint result;
        const int inset = 10;
        const int blockWidth = (box.width - 2 * inset) / 4;
        const int blockHeight = (box.height - 2 * inset) / 6;
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 4; ++column) {
                long sums[3] = {0, 0, 0};
                for (int y = 0; y < blockHeight; ++y) {
                    for (int x = 0; x < blockWidth; ++x) {
                        const e2e::Rgb c =
                            shot.pixel(box.x + inset + column * blockWidth + x, box.y + inset + row * blockHeight + y);
                        sums[0] += c.red;
                        sums[1] += c.green;
                        sums[2] += c.blue;
                    }
                }
                const long count = static_cast<long>(blockWidth) * blockHeight;
                result[static_cast<std::size_t>(row * 4 + column)] = {static_cast<std::uint8_t>(sums[0] / count),
                                                                      static_cast<std::uint8_t>(sums[1] / count),
                                                                      static_cast<std::uint8_t>(sums[2] / count)};
            }
        }
        return result;
    }

    SaverScreen& display_;
};

// Pictures differ from one another far more than one picture differs from
// itself painted elsewhere.
constexpr int samePictureTolerance = 12;

// The first picture shows for the first 30 seconds of the timer, then the
// second one takes over and stays.
TEST_F(Saver, NextPictureComesAfterThirtySeconds) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    NewestPicture newest(display);
    const std::optional<NewestPicture::Fingerprint> first = newest.next(20s);
    ASSERT_TRUE(first) << "no single frame could be told apart";

    std::optional<NewestPicture::Fingerprint> second;
    Clock::time_point changed;
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            const std::optional<NewestPicture::Fingerprint> now = newest.next(20s);
            if (now && NewestPicture::difference(*now, *first) > samePictureTolerance) {
                second = now;
                changed = Clock::now();
            }
            return second.has_value();
        },
        90s, 200ms))
        << "the picture never changed";
    EXPECT_GE(changed - launched, 30s) << "the picture changed before its timer's 30 seconds";
    EXPECT_LE(changed - shown, 40s) << "the picture changed long after its timer's 30 seconds";

    const std::optional<NewestPicture::Fingerprint> later = newest.next(20s);
    ASSERT_TRUE(later);
    EXPECT_LE(NewestPicture::difference(*later, *second), samePictureTolerance) << "the new picture did not stay";
}

// ---------------------------------------------------------------------------
// Mouse and keys

struct InputCase {
    std::string name;
    std::function<void(SaverScreen&)> input;  // from the pointer at (301, 200)
};

std::ostream& operator<<(std::ostream& out, const InputCase& c) { return out << c.name; }

class SaverInput : public Saver, public ::testing::WithParamInterface<InputCase> {
protected:
    // Runs the saver until its frames go on under a pointer that has been
    // reported at (301, 200), so that the next report is measured from there.
    void startWithReference() {
        ASSERT_NO_FATAL_FAILURE(startSaver());
        display.screen().movePointer(301, 200);
        ASSERT_TRUE(display.waitForFrames(2));
        ASSERT_TRUE(saver->isRunning());
        EXPECT_TRUE(display.screen().pointerHidden()) << "the pointer shows over the running saver";
    }
};

class EndingInput : public SaverInput {};

TEST_P(EndingInput, EndsTheSaverWithThePointerShownAgain) {
    ASSERT_NO_FATAL_FAILURE(startWithReference());
    GetParam().input(display);
    EXPECT_TRUE(ended()) << "the saver did not end at once with exit code 0";
    EXPECT_TRUE(display.screen().waitForWindowGone(saverTitle, 10s));
    EXPECT_FALSE(display.screen().pointerHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, EndingInput,
    ::testing::Values(InputCase{"LeftButton", [](SaverScreen& d) { d.screen().click(1); }},
                      InputCase{"MiddleButton", [](SaverScreen& d) { d.screen().click(2); }},
                      InputCase{"RightButton", [](SaverScreen& d) { d.screen().click(3); }},
                      InputCase{"ThreePixelsRight", [](SaverScreen& d) { d.screen().movePointer(304, 200); }},
                      InputCase{"ThreePixelsUp", [](SaverScreen& d) { d.screen().movePointer(301, 197); }},
                      InputCase{"ThreePixelsLeftOneDown", [](SaverScreen& d) { d.screen().movePointer(298, 201); }}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

class HarmlessInput : public SaverInput {};

// Each step is taken once the saver has painted a frame since the last one,
// so that it reports every step: steps sent faster arrive as one longer jump.
void crawl(SaverScreen& display, int dx, int dy, int steps) {
    int x = 301;
    int y = 200;
    for (int step = 0; step < steps; ++step) {
        display.screen().movePointer(x += dx, y += dy);
        ASSERT_TRUE(display.waitForFrames(1));
    }
}

TEST_P(HarmlessInput, LeavesTheSaverRunning) {
    ASSERT_NO_FATAL_FAILURE(startWithReference());
    GetParam().input(display);
    // A quit would take effect after the frame that saw the input.
    ASSERT_TRUE(display.waitForFrames(3)) << "the frames stopped";
    EXPECT_TRUE(saver->isRunning());
    EXPECT_TRUE(display.screen().pointerHidden());
}

INSTANTIATE_TEST_SUITE_P(
    MouseAndKeys, HarmlessInput,
    ::testing::Values(InputCase{"TwoPixelsRight", [](SaverScreen& d) { d.screen().movePointer(303, 200); }},
                      InputCase{"TwoPixelsUpAndLeft", [](SaverScreen& d) { d.screen().movePointer(299, 198); }},
                      InputCase{"SlowCrawlRightAndDown", [](SaverScreen& d) { crawl(d, 2, 2, 30); }},
                      InputCase{"SlowCrawlLeft", [](SaverScreen& d) { crawl(d, -2, 0, 30); }},
                      InputCase{"Keys",
                                [](SaverScreen& d) {
                                    e2e::XScreen& screen = d.screen();
                                    screen.focusWindow(*screen.findWindow(saverTitle));
                                    for (unsigned long key : {XK_space, XK_Return, XK_Escape, XK_a, XK_F1})
                                        screen.pressKey(key);
                                }}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Switches

struct SwitchCase {
    std::string name;
    std::vector<std::string> arguments;
};

std::ostream& operator<<(std::ostream& out, const SwitchCase& c) { return out << c.name; }

class OtherSwitch : public Saver, public ::testing::WithParamInterface<SwitchCase> {};

// Waits for the program to end while watching that no saver window shows.
void expectEndsWithoutWindow(SaverScreen& display, e2e::WineProcess& program) {
    bool windowShown = false;
    std::optional<int> code;
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            windowShown = windowShown || display.countShownSaverWindows() > 0;
            code = program.waitForExit(0ms);
            return code.has_value();
        },
        20s))
        << "the program did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_FALSE(windowShown);
}

TEST_P(OtherSwitch, EndsAtOnceShowingNothing) {
    e2e::WineProcess program(display.session(), environment.scr(), GetParam().arguments);
    expectEndsWithoutWindow(display, program);
}

INSTANTIATE_TEST_SUITE_P(Switches, OtherSwitch,
                         ::testing::Values(SwitchCase{"Preview", {"/p", "1234"}}, SwitchCase{"Password", {"/a"}},
                                           SwitchCase{"EmptyArgument", {""}}, SwitchCase{"NoArgument", {}},
                                           SwitchCase{"LoneSlash", {"/"}}, SwitchCase{"NoSlash", {"s"}},
                                           SwitchCase{"Dash", {"-s"}}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(Saver, SecondSaverEndsAtOnceWhileOneRuns) {
    ASSERT_NO_FATAL_FAILURE(startSaver());
    e2e::WineProcess second(display.session(), environment.scr(), {"/S"});
    bool secondWindow = false;
    std::optional<int> code;
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            secondWindow = secondWindow || display.countShownSaverWindows() > 1;
            code = second.waitForExit(0ms);
            return code.has_value();
        },
        20s))
        << "the second saver did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_FALSE(secondWindow);
    // The first one runs on, pointer hidden, until the mouse ends it.
    ASSERT_TRUE(display.waitForFrames(2));
    EXPECT_TRUE(saver->isRunning());
    EXPECT_TRUE(display.screen().pointerHidden());
    display.screen().click(1);
    EXPECT_TRUE(ended());
}

// ---------------------------------------------------------------------------
// A large screen

// 4,000 x 3,000 pixels are 60,000 x 45,000 twips: the picture's position
// passes 32,767 twips on both axes, turns at the bottom, and the saver still
// follows the mouse at coordinates past that range.
TEST(SaverOnLargeScreen, KeepsBouncingPastSixteenBitPositions) {
    const e2e::TestEnvironment environment;
    SaverScreen display(environment.session(e2e::Screen::Large));
    e2e::XScreen& screen = display.screen();
    const int width = display.width();
    const int height = display.height();
    ASSERT_EQ(width, 4000);
    ASSERT_EQ(height, 3000);
    screen.movePointer(3990, 2990);
    e2e::WineProcess saver(display.session(), environment.scr(), {"/S"});
    ASSERT_TRUE(screen.waitForWindow(saverTitle, 60s));
    ASSERT_TRUE(display.waitForTintedBackdrop());

    // Rows 2,491 and 2,492 are first reached at (36,900, 32,800) twips. An
    // overflow would show the error report, titled with the program's name.
    const e2e::Rectangle pastSixteenBits{2400, 2491, 400, 2};
    const auto errorReported = [&] { return !saver.isRunning() || screen.findWindow("quessa1").has_value(); };
    ASSERT_TRUE(e2e::waitUntil([&] { return errorReported() || display.showsPicture(pastSixteenBits); }, 240s, 500ms));
    ASSERT_FALSE(errorReported()) << "the saver reported an error or ended on the way";

    // The bottom row is reached only by the frame at (45,450, 40,400), where
    // the picture turns back up.
    const e2e::Rectangle bottomRow{2800, 2999, 700, 1};
    const std::optional<e2e::RgbImage> row = display.waitForPaintedAndSettled(bottomRow, 120s);
    ASSERT_TRUE(row) << "the picture never reached the bottom";
    const e2e::Rectangle turning = display.pictureBox(45450, 40400);
    const BackdropComparison seen =
        display.compare(*row, bottomRow, [&](int x, int y) { return contains(turning, x, y); });
    EXPECT_EQ(seen.backdropMismatches, 0u) << seen;
    EXPECT_TRUE(seen.paintedShowsPicture()) << seen;
    EXPECT_FALSE(errorReported());

    // A jump of three pixels at the far corner still ends it, once a frame
    // has passed since the step before it.
    screen.movePointer(3991, 2990);
    ASSERT_TRUE(display.waitForFrames(2, e2e::Rectangle{2900, 2400, 800, 600}));
    screen.movePointer(3994, 2990);
    const std::optional<int> code = saver.waitForExit(10s);
    ASSERT_TRUE(code) << "the jump did not end the saver";
    EXPECT_EQ(*code, 0);
}

}  // namespace
