// The settings dialog, quessa1.scr "/C", under Wine on the test display: its
// place, its tiled background, labels and buttons, its keys, and "Web Site"
// against the dial-up service's registry value and a stand-in shell.

#include "Harness.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::string_view dialogTitle = "Obrix ScreenSaver";
constexpr std::string_view messageTitle = "Visiting Plumvex web page";
constexpr std::string_view webPageAddress = "http://www.example.com/hi/Plumvex";
const std::string remoteAccessKey = "HKLM\\System\\CurrentControlSet\\Services\\RemoteAccess";
const std::string remoteConnection = "Remote Connection";

// 2370, 3075 and 5010 x 1515 twips at 15 twips per pixel.
constexpr e2e::Rectangle dialogPlace{158, 205, 334, 101};

// Where the dialog's labels and buttons lie in its client area, pixels.
struct DialogLayout {
    e2e::Rectangle heading;
    e2e::Rectangle date;
    e2e::Rectangle webSite;
    e2e::Rectangle ok;
};

// Each control's edges are placed from its twips at the screen's dpi.
constexpr DialogLayout layoutAt(int dotsPerInch) {
    const e2e::TwipsScale scale(dotsPerInch);
    return {scale.box(1080, 240, 3375, 255), scale.box(1080, 600, 3015, 255), scale.box(2280, 1080, 1275, 315),
            scale.box(3600, 1080, 1275, 315)};
}
static_assert(layoutAt(96).heading == e2e::Rectangle{72, 16, 225, 17} &&
              layoutAt(96).date == e2e::Rectangle{72, 40, 201, 17} &&
              layoutAt(96).webSite == e2e::Rectangle{152, 72, 85, 21} &&
              layoutAt(96).ok == e2e::Rectangle{240, 72, 85, 21});

constexpr e2e::Rgb labelColour{192, 0, 192};
constexpr e2e::Rgb buttonFace{255, 192, 255};
// WIC and libjpeg decode the same JPEG a few levels apart.
constexpr int decoderTolerance = 10;

e2e::RgbImage decodeTile() {
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QUESSA_TILE_JPEG, "rb"));
    if (!file) throw e2e::HarnessError("cannot read " + std::string(QUESSA_TILE_JPEG));
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file.get());
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    e2e::RgbImage tile(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height));
    std::vector<JSAMPLE> row(decoder.output_width * 3);
    while (decoder.output_scanline < decoder.output_height) {
        const int y = static_cast<int>(decoder.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&decoder, rows, 1);
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, {row[3 * x], row[3 * x + 1], row[3 * x + 2]});
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return tile;
}

const e2e::RgbImage& tile() {
    static const e2e::RgbImage decoded = decodeTile();
    return decoded;
}

// The tile repeated from the dialog's top-left corner at 1:1.
e2e::Rgb tileAt(int x, int y) { return tile().pixel(x % tile().width(), y % tile().height()); }

// Background pixels, outside the labels and buttons, that differ from the tiling.
std::size_t backgroundMismatches(const e2e::RgbImage& dialog, const DialogLayout& layout) {
    std::size_t mismatches = 0;
    for (int y = 0; y < dialog.height(); ++y)
        for (int x = 0; x < dialog.width(); ++x) {
            if (contains(layout.heading, x, y) || contains(layout.date, x, y) || contains(layout.webSite, x, y) ||
                contains(layout.ok, x, y))
                continue;
            if (e2e::maxChannelDifference(dialog.pixel(x, y), tileAt(x, y)) > decoderTolerance) ++mismatches;
        }
    return mismatches;
}

struct BoxCount {
    std::size_t matching = 0;
    int topRow = -1;
    int bottomRow = -1;
};

// The pixels in box (dialog coordinates) for which matches holds, and the
// rows in which they lie.
template <typename Matches>
BoxCount countIn(const e2e::RgbImage& dialog, const e2e::Rectangle& box, Matches matches) {
    BoxCount count;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            if (!matches(dialog.pixel(x, y), x, y)) continue;
            ++count.matching;
            if (count.topRow < 0) count.topRow = y;
            count.bottomRow = y;
        }
    return count;
}

// A display and dpi at which the dialog runs, and where it stands there.
struct DialogDisplay {
    std::string name;
    friend void PrintTo(const DialogDisplay& c, std::ostream* out) { *out << c.name; }
    e2e::Screen screen;
    int dotsPerInch;
    e2e::Rectangle place;
};

const DialogDisplay mainDisplay{"At96", e2e::Screen::Main, e2e::defaultDotsPerInch, dialogPlace};

class SettingsDialogOnScreen : public ::testing::Test {
protected:
    explicit SettingsDialogOnScreen(const DialogDisplay& where = mainDisplay)
        : session(environment.session(where.screen, where.dotsPerInch)), place(where.place),
          layout(layoutAt(where.dotsPerInch)), screen(session), registry(session) {}

    void SetUp() override {
        registry.removeKey(remoteAccessKey);
        ASSERT_TRUE(screen.waitForWindowGone(dialogTitle, 10s)) << "a dialog of an earlier test is still there";
    }
    void TearDown() override { registry.removeKey(remoteAccessKey); }

    e2e::WineProcess startProgram(const std::vector<std::string>& arguments) {
        return e2e::WineProcess(session, environment.scr(), arguments, {.pathPrefix = shell.pathPrefix(), .output = {}});
    }
    // The dialog's window once it is painted.
    e2e::WindowId waitForDialog() {
        const std::optional<e2e::WindowId> window = screen.waitForWindow(dialogTitle, 30s);
        if (!window) throw e2e::HarnessError("the dialog did not appear");
        steadyDialog();
        return *window;
    }
    // What the dialog shows once its tiles are in place and two grabs in a
    // row agree: a paint may be caught half done.
    e2e::RgbImage steadyDialog() {
        e2e::RgbImage shown = screen.grab(place);
        e2e::waitUntil(
            [&] {
                e2e::RgbImage again = screen.grab(place);
                const bool steady =
                    e2e::countDifferentPixels(again, shown) == 0 && backgroundMismatches(again, layout) == 0;
                shown = std::move(again);
                return steady;
            },
            10s, 100ms);
        return shown;
    }
    void clickAt(const e2e::Rectangle& box) {
        screen.movePointer(place.x + box.x + box.width / 2, place.y + box.y + box.height / 2);
        screen.click(1);
    }
    // Waits for the message box, then closes it with its OK button's key.
    void closeMessageBox() {
        const std::optional<e2e::WindowId> box = screen.waitForWindow(messageTitle, 20s);
        ASSERT_TRUE(box) << "no message box";
        screen.focusWindow(*box);
        screen.pressKey(XK_Return);
        ASSERT_TRUE(screen.waitForWindowGone(messageTitle, 10s)) << "the message box stayed";
    }

    e2e::TestEnvironment environment;
    e2e::WineSession session;
    // Where the dialog is to stand, and its controls in it.
    e2e::Rectangle place;
    DialogLayout layout;
    e2e::XScreen screen;
    e2e::WineRegistry registry;
    e2e::ShellRecorder shell;
};

// The parameter's base comes first: the fixture's session is the parameter's.
class DialogOnDisplay : public ::testing::WithParamInterface<DialogDisplay>, public SettingsDialogOnScreen {
protected:
    DialogOnDisplay() : SettingsDialogOnScreen(GetParam()) {}
};

// Its twips at the screen's dpi give the dialog's place and its controls'
// boxes; the tile repeats from its top left corner at 1:1 all the same.
TEST_P(DialogOnDisplay, ShowsTheTileLabelsAndButtonsAtItsPlace) {
    auto dialog = startProgram({"/c"});
    const e2e::WindowId window = waitForDialog();
    EXPECT_EQ(screen.geometry(window), place);

    const e2e::RgbImage shown = steadyDialog();
    // No frame or title bar: the tiles start at the window's first pixel.
    EXPECT_EQ(backgroundMismatches(shown, layout), 0u);

    // Letters in the label colour on a transparent ground, where the tiles
    // show between them; the heading's font is the larger.
    const auto isLabelColour = [](e2e::Rgb colour, int, int) { return colour == labelColour; };
    const auto isTile = [](e2e::Rgb colour, int x, int y) {
        return e2e::maxChannelDifference(colour, tileAt(x, y)) <= decoderTolerance;
    };
    const BoxCount headingInk = countIn(shown, layout.heading, isLabelColour);
    const BoxCount dateInk = countIn(shown, layout.date, isLabelColour);
    EXPECT_GT(headingInk.matching, 100u);
    EXPECT_GT(dateInk.matching, 60u);
    EXPECT_GT(headingInk.bottomRow - headingInk.topRow, dateInk.bottomRow - dateInk.topRow);
    for (const e2e::Rectangle& box : {layout.heading, layout.date}) {
        const std::size_t area = static_cast<std::size_t>(box.width * box.height);
        EXPECT_GT(countIn(shown, box, isTile).matching, area / 2) << "label at " << box.x << ", " << box.y;
    }

    // The faces of both buttons, inside their edges.
    const auto isFace = [](e2e::Rgb colour, int, int) { return colour == buttonFace; };
    for (const e2e::Rectangle& box : {layout.webSite, layout.ok}) {
        const e2e::Rectangle face{box.x + 2, box.y + 2, box.width - 4, box.height - 4};
        const std::size_t area = static_cast<std::size_t>(face.width * face.height);
        EXPECT_GT(countIn(shown, face, isFace).matching, area * 3 / 4) << "button at " << box.x << ", " << box.y;
        EXPECT_EQ(shown.pixel(face.x, face.y), buttonFace) << "button at " << box.x << ", " << box.y;
    }
}

// Each of 2370, 3075 and 5010 x 1515 twips is rounded on its own, halves to
// even: at 120 dpi (12 twips a pixel) they are 197.5, 256.25 and 417.5 x
// 126.25 pixels; at 168 dpi 276.5, 358.75 and 584.5 x 176.75, which fits only
// the large screen.
INSTANTIATE_TEST_SUITE_P(Dpi, DialogOnDisplay,
                         ::testing::Values(mainDisplay,
                                           DialogDisplay{"At120", e2e::Screen::Main, 120, {198, 256, 418, 126}},
                                           DialogDisplay{"At168", e2e::Screen::Large, 168, {276, 359, 584, 177}}),
                         [](const auto& info) { return info.param.name; });

struct StartCase {
    std::string name;
    friend void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> arguments;
    e2e::Screen screen;
};

class DialogStart : public ::testing::WithParamInterface<StartCase>, public SettingsDialogOnScreen {
protected:
    DialogStart() : SettingsDialogOnScreen({GetParam().name, GetParam().screen, e2e::defaultDotsPerInch, dialogPlace}) {}
};

// The switch in either case, whatever follows it; the place is the same on a
// large screen: the dialog is not centred.
TEST_P(DialogStart, OpensAtTheSamePlace) {
    auto dialog = startProgram(GetParam().arguments);
    const std::optional<e2e::WindowId> window = screen.waitForWindow(dialogTitle, 30s);
    ASSERT_TRUE(window);
    EXPECT_EQ(screen.geometry(*window), dialogPlace);
    EXPECT_TRUE(dialog.isRunning());
}

INSTANTIATE_TEST_SUITE_P(Switches, DialogStart,
                         ::testing::Values(StartCase{"UpperCase", {"/C"}, e2e::Screen::Main},
                                           StartCase{"WithAWindowHandle", {"/c:4242"}, e2e::Screen::Main},
                                           StartCase{"WithMoreArguments", {"/C", "ignored"}, e2e::Screen::Main},
                                           StartCase{"OnALargeScreen", {"/c"}, e2e::Screen::Large}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SettingsDialogOnScreen, OkEndsTheProgram) {
    auto dialog = startProgram({"/c"});
    waitForDialog();
    clickAt(layout.ok);
    EXPECT_EQ(dialog.waitForExit(20s), 0);
}

// "OK" has the focus at the start, Tab moves it to "Web Site" and back, Enter
// clicks only the focused button and Escape does nothing; the focus comes
// back to "Web Site" once its message box is closed.
TEST_F(SettingsDialogOnScreen, KeysMoveBetweenTheButtonsAndClickTheFocusedOne) {
    auto dialog = startProgram({"/c"});
    const e2e::WindowId window = waitForDialog();
    screen.focusWindow(window);
    screen.pressKey(XK_Escape);
    screen.pressKey(XK_Tab);
    screen.pressKey(XK_Return);
    ASSERT_NO_FATAL_FAILURE(closeMessageBox());
    EXPECT_TRUE(dialog.isRunning());

    screen.focusWindow(window);
    screen.pressKey(XK_Tab);
    screen.pressKey(XK_Return);
    EXPECT_EQ(dialog.waitForExit(20s), 0);
}

// One shape of the dial-up service's value, written before the click.
struct RegistryShape {
    std::string name;
    friend void PrintTo(const RegistryShape& c, std::ostream* out) { *out << c.name; }
    enum class Kind { NoKey, NoValue, Dword, Binary, String } kind;
    std::uint32_t number = 0;
    std::vector<std::uint8_t> bytes = {};
    std::string text = {};
};

class WebSite : public SettingsDialogOnScreen, public ::testing::WithParamInterface<RegistryShape> {
protected:
    void writeShape(const RegistryShape& shape) {
        switch (shape.kind) {
        case RegistryShape::Kind::NoKey: break;
        case RegistryShape::Kind::NoValue:
            registry.setDword(remoteAccessKey, "Other", 1);
            registry.removeValue(remoteAccessKey, "Other");
            break;
        case RegistryShape::Kind::Dword: registry.setDword(remoteAccessKey, remoteConnection, shape.number); break;
        case RegistryShape::Kind::Binary: registry.setBinary(remoteAccessKey, remoteConnection, shape.bytes); break;
        case RegistryShape::Kind::String: registry.setString(remoteAccessKey, remoteConnection, shape.text); break;
        }
    }
};

using Kind = RegistryShape::Kind;

class WebSiteConnected : public WebSite {};

// Each click asks the shell anew; the dialog stays.
TEST_P(WebSiteConnected, OpensTheWebPageThroughTheShell) {
    writeShape(GetParam());
    auto dialog = startProgram({"/c"});
    waitForDialog();
    for (std::size_t click = 1; click <= 2; ++click) {
        clickAt(layout.webSite);
        ASSERT_TRUE(shell.waitForRequests(click, 30s)) << "click " << click;
    }
    EXPECT_EQ(shell.requests(), std::vector<std::string>(2, std::string(webPageAddress)));
    EXPECT_FALSE(screen.findWindow(messageTitle));
    EXPECT_TRUE(screen.waitForWindow(dialogTitle, 1s));
    EXPECT_TRUE(dialog.isRunning());
}

INSTANTIATE_TEST_SUITE_P(Table, WebSiteConnected,
                         ::testing::Values(RegistryShape{"NumberOne", Kind::Dword, 1},
                                           RegistryShape{"OnlyTheHighestByteSet", Kind::Dword, 0x01000000},
                                           RegistryShape{"ThreeBytesLastSet", Kind::Binary, 0, {0, 0, 1}},
                                           RegistryShape{"OneCharacterString", Kind::String, 0, {}, "1"}),
                         [](const auto& info) { return info.param.name; });

class WebSiteNotConnected : public WebSite {};

// The message box, and after it the dialog as it was; the next click asks again.
TEST_P(WebSiteNotConnected, ExplainsInAMessageBox) {
    writeShape(GetParam());
    auto dialog = startProgram({"/c"});
    waitForDialog();
    const e2e::RgbImage before = steadyDialog();
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        clickAt(layout.webSite);
        ASSERT_NO_FATAL_FAILURE(closeMessageBox());
    }
    const e2e::RgbImage after = steadyDialog();
    EXPECT_EQ(backgroundMismatches(after, layout), 0u);
    // The focus now marks "Web Site", not "OK": only the buttons may differ.
    for (const e2e::Rectangle& box : {layout.heading, layout.date}) {
        const e2e::RgbImage label = after.region(box.x, box.y, box.width, box.height);
        EXPECT_EQ(e2e::countDifferentPixels(label, before.region(box.x, box.y, box.width, box.height)), 0u);
    }
    EXPECT_EQ(after.pixel(layout.ok.x + 2, layout.ok.y + 2), buttonFace);
    EXPECT_EQ(after.pixel(layout.webSite.x + 2, layout.webSite.y + 2), buttonFace);
    EXPECT_TRUE(shell.requests().empty());
    EXPECT_TRUE(dialog.isRunning());
}

INSTANTIATE_TEST_SUITE_P(Table, WebSiteNotConnected,
                         ::testing::Values(RegistryShape{"NoKey", Kind::NoKey},
                                           RegistryShape{"NoValue", Kind::NoValue},
                                           RegistryShape{"NumberZero", Kind::Dword, 0},
                                           RegistryShape{"OneByteZero", Kind::Binary, 0, {0}},
                                           RegistryShape{"Empty", Kind::Binary, 0, {}},
                                           RegistryShape{"FiveBytesAllSet", Kind::Binary, 0, {255, 255, 255, 255, 255}},
                                           RegistryShape{"FourCharacterString", Kind::String, 0, {}, "1234"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SettingsDialogOnScreen, TwoDialogsStartedOneAfterTheOtherOpenAtTheSamePlace) {
    auto first = startProgram({"/c"});
    waitForDialog();
    auto second = startProgram({"/c"});
    std::vector<e2e::WindowId> windows;
    ASSERT_TRUE(e2e::waitUntil(
        [&] { return (windows = screen.viewableWindows(dialogTitle)).size() == 2; }, 30s));
    for (const e2e::WindowId window : windows) EXPECT_EQ(screen.geometry(window), dialogPlace);
    EXPECT_TRUE(first.isRunning());
    EXPECT_TRUE(second.isRunning());
}

TEST_F(SettingsDialogOnScreen, SaverSwitchWhileADialogRunsEndsAtOnce) {
    auto dialog = startProgram({"/c"});
    waitForDialog();
    auto saver = startProgram({"/s"});
    EXPECT_EQ(saver.waitForExit(20s), 0);
    EXPECT_TRUE(dialog.isRunning());
    EXPECT_EQ(screen.viewableWindows(dialogTitle).size(), 1u);
}

}  // namespace
