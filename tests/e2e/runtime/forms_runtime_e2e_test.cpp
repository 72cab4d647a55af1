// The forms layer as the X display shows it: forms_probe.exe, a small program
// on the runtime, under Wine.

#include "Harness.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr e2e::Rgb grey{192, 192, 192};
constexpr e2e::Rgb tintedGrey{128, 192, 192};  // grey AND (170, 210, 250)
constexpr e2e::Rgb red{255, 0, 0};
// The error report's title: the program's name.
constexpr char reportTitle[] = "forms_probe";

class FormsRuntimeOnScreen : public ::testing::Test {
protected:
    e2e::WineProcess startProbe(std::vector<std::string> arguments, e2e::Screen which = e2e::Screen::Main) {
        return e2e::WineProcess(environment.session(which), environment.windowsProgram("forms_probe.exe"),
                                std::move(arguments));
    }
    bool waitForPixel(int x, int y, e2e::Rgb colour, std::chrono::milliseconds timeout = 10s) {
        return e2e::waitUntil([&] { return screen.grab(x, y, 1, 1).pixel(0, 0) == colour; }, timeout);
    }
    // Waits for the one error report while the program still runs, closes it
    // with Return and gives the code the program then exits with; nothing,
    // with the failure said, when there was no report or the program ran on.
    std::optional<int> exitCodeAfterReport(e2e::WineProcess& probe, const std::string& title = reportTitle) {
        std::vector<e2e::WindowId> reports;
        const auto reportShownOrProgramEnded = [&] {
            reports = screen.viewableWindows(title);
            return !reports.empty() || !probe.isRunning();
        };
        e2e::waitUntil(reportShownOrProgramEnded, 20s);
        if (!probe.isRunning()) {
            ADD_FAILURE() << "the program ended with exit code " << probe.waitForExit(0s).value()
                          << (reports.empty() ? " without a report" : " while its report stood");
            return std::nullopt;
        }
        if (reports.empty()) {
            ADD_FAILURE() << "no error report";
            return std::nullopt;
        }
        EXPECT_EQ(reports.size(), 1u) << "more than one report";
        screen.focusWindow(reports.front());
        screen.pressKey(XK_Return);
        const std::optional<int> exitCode = probe.waitForExit(10s);
        if (!exitCode) ADD_FAILURE() << "the program runs on after its report";
        return exitCode;
    }
    e2e::TestEnvironment environment;
    e2e::XScreen screen{environment.session()};
};

TEST_F(FormsRuntimeOnScreen, PersistentImageShowsWhatWasDrawnAndRepaintsIt) {
    auto probe = startProbe({"draw"});
    const auto window = screen.waitForWindow("Forms Probe draw", 20s);
    ASSERT_TRUE(window);
    // With the window at the origin, screen coordinates are also the window's own, which the grabs
    // below rely on.
    EXPECT_EQ(screen.geometry(*window), (e2e::Rectangle{0, 0, 320, 240}));
    ASSERT_TRUE(waitForPixel(5, 5, grey));

    const e2e::RgbImage shown = screen.grab(0, 0, 320, 240);
    // The mask-pen box: grey AND the colour, to the last column and row.
    for (auto [x, y] : {std::pair{160, 0}, {319, 0}, {160, 239}, {319, 239}, {240, 120}})
        EXPECT_EQ(shown.pixel(x, y), tintedGrey) << x << "," << y;
    EXPECT_EQ(shown.pixel(159, 120), grey);
    // The picture fills exactly the box (10, 20)-(110, 70).
    for (auto [x, y] : {std::pair{10, 20}, {109, 20}, {10, 69}, {109, 69}})
        EXPECT_NE(shown.pixel(x, y), grey) << "inside " << x << "," << y;
    // The right and bottom bounds are exclusive: column 109 and row 69 still belong to the
    // picture, 110 and 70 do not.
    for (auto [x, y] : {std::pair{9, 20}, {110, 20}, {10, 19}, {10, 70}, {109, 70}, {110, 69}})
        EXPECT_EQ(shown.pixel(x, y), grey) << "outside " << x << "," << y;

    {
        auto cover = startProbe({"cover"});
        ASSERT_TRUE(waitForPixel(50, 50, red));
    }  // gone: the probe's window is exposed again
    // Waits for the picture's pixel to replace the red before grabbing everything, or the
    // comparison could catch the window before its repaint.
    ASSERT_TRUE(waitForPixel(50, 50, shown.pixel(50, 50)));
    EXPECT_EQ(e2e::countDifferentPixels(screen.grab(0, 0, 320, 240), shown), 0u);
}

struct MouseCase {
    int dotsPerInch;
    int x, y;
    std::string move, leftDown, rightDown;
};

TEST_F(FormsRuntimeOnScreen, MouseEventsArriveInTwipsOfTheDisplaysResolution) {
    const MouseCase cases[] = {
        {96, 100, 50, "move 0 0 1500 750", "down 1 0 1500 750", "down 2 0 1500 750"},
        {120, 100, 60, "move 0 0 1200 720", "down 1 0 1200 720", "down 2 0 1200 720"},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.dotsPerInch);
        const e2e::TemporaryDirectory folder;
        const std::filesystem::path log = folder.path() / "events.log";
        std::string windowsLog = "Z:" + log.string();
        std::replace(windowsLog.begin(), windowsLog.end(), '/', '\\');

        screen.movePointer(600, 400);
        e2e::WineProcess probe(environment.session(e2e::Screen::Main, c.dotsPerInch),
                               environment.windowsProgram("forms_probe.exe"), {"mouse", windowsLog});
        ASSERT_TRUE(screen.waitForWindow("Forms Probe mouse", 20s));
        const auto logHolds = [&](const std::string& line) {
            return e2e::waitUntil(
                [&] {
                    std::ifstream in(log);
                    for (std::string read; std::getline(in, read);)
                        if (read == line) return true;
                    return false;
                },
                10s);
        };
        screen.movePointer(c.x, c.y);
        EXPECT_TRUE(logHolds(c.move));
        screen.click(1);
        EXPECT_TRUE(logHolds(c.leftDown));
        screen.click(3);
        EXPECT_TRUE(logHolds(c.rightDown));
        if (HasFailure()) {
            std::ifstream in(log);
            ADD_FAILURE() << "the probe logged:\n" << std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
}

TEST_F(FormsRuntimeOnScreen, PreviousInstanceFlagFollowsOtherRunningInstances) {
    // Each probe names itself (a, b, c, d) and shows the flag it saw.
    std::optional<e2e::WineProcess> first;
    // Held in an optional so that reset() can end this instance while the later ones stay in
    // scope.
    first.emplace(environment.session(), environment.windowsProgram("forms_probe.exe"),
                  std::vector<std::string>{"instance", "a"});
    ASSERT_TRUE(screen.waitForWindow("Forms Probe instance a 0", 20s));
    auto second = startProbe({"instance", "b"});
    ASSERT_TRUE(screen.waitForWindow("Forms Probe instance b -1", 20s));

    first.reset();  // whichever instance remains still counts
    // Waits until a is gone before starting c, so that only b can account for the -1 that c shows.
    ASSERT_TRUE(screen.waitForWindowGone("Forms Probe instance a 0", 10s));
    {
        auto third = startProbe({"instance", "c"});
        EXPECT_TRUE(screen.waitForWindow("Forms Probe instance c -1", 20s));
    }
    second.kill();
    ASSERT_TRUE(screen.waitForWindowGone("Forms Probe instance b -1", 10s));
    auto alone = startProbe({"instance", "d"});
    EXPECT_TRUE(screen.waitForWindow("Forms Probe instance d 0", 20s));
}

struct FailureCase {
    std::string kind;  // what the probe raises: see its faults
    std::string when;  // "main", or an event: "timer"
    int exitCode;
};

TEST_F(FormsRuntimeOnScreen, WhateverEndsTheProgramEndsItThroughOneReport) {
    const FailureCase cases[] = {
        // The runtime's own errors end with their own codes.
        {"overflow", "timer", 21},
        {"division", "main", 22},
        // Memory running out, wherever it is found out.
        {"bad_alloc", "timer", 25},
        {"bad_alloc", "main", 25},
        // Anything else is a fault in the program: an internal error.
        {"length_error", "timer", 27},
        {"logic_error", "timer", 27},
        {"bad_function_call", "timer", 27},
        {"int", "timer", 27},
        {"length_error", "main", 27},
        {"int", "main", 27},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE("fail " + c.kind + " " + c.when);
        {
            auto probe = startProbe({"fail", c.kind, c.when});
            EXPECT_EQ(exitCodeAfterReport(probe), std::optional<int>(c.exitCode));
        }
        // The next case must not find this one's report.
        ASSERT_TRUE(screen.waitForWindowGone(reportTitle, 10s));
    }
}

TEST_F(FormsRuntimeOnScreen, ReportShowsThePointerThatTheProgramHid) {
    screen.movePointer(100, 100);
    auto probe = startProbe({"fail", "overflow", "click"});
    ASSERT_TRUE(screen.waitForWindow("Forms Probe fail", 20s));
    screen.movePointer(120, 100);
    // Over the root window XFixes shows X's own cursor: only over the
    // program's windows is the pointer Wine's, hidden or not.
    ASSERT_TRUE(e2e::waitUntil([&] { return screen.pointerHidden(); }, 10s))
        << "the probe did not hide the pointer";

    screen.click(1);
    const auto report = screen.waitForWindow(reportTitle, 20s);
    ASSERT_TRUE(report) << "no error report";
    const e2e::Rectangle box = screen.geometry(*report);
    screen.movePointer(box.x + box.width / 2, box.y + box.height / 2);
    EXPECT_TRUE(e2e::waitUntil([&] { return !screen.pointerHidden(); }, 10s))
        << "the pointer stays hidden over the report";
    EXPECT_EQ(exitCodeAfterReport(probe), std::optional<int>(21));
}

TEST_F(FormsRuntimeOnScreen, MessageBoxWaitsForItsButtonAndReturnsIt) {
    auto probe = startProbe({"msgbox"});
    const auto box = screen.waitForWindow("Forms Probe question", 20s);
    ASSERT_TRUE(box);
    EXPECT_FALSE(screen.findWindow("Forms Probe answer 1")) << "the program went on before the box closed";
    screen.focusWindow(*box);
    screen.pressKey(XK_Return);
    EXPECT_TRUE(screen.waitForWindow("Forms Probe answer 1", 10s)) << "OK is button 1";
}

TEST_F(FormsRuntimeOnScreen, ArgumentStringIsWhatFollowsTheProgramsName) {
    auto probe = startProbe({"echo", "/c:1234", "x"});
    // The brackets make a stray space at either end, or the program's own name, show up as a
    // different title.
    EXPECT_TRUE(screen.waitForWindow("Forms Probe echo [echo /c:1234 x]", 20s));
}

// A marker that cannot be claimed matters only where the flag is read: the
// saver cannot tell whether another copy runs and ends through the report,
// while the other switches go on as ever.
TEST_F(FormsRuntimeOnScreen, UnclaimableInstanceMarkerFailsOnlyTheSaver) {
    auto squatter = startProbe({"squat", "quessa1"});
    ASSERT_TRUE(screen.waitForWindow("Forms Probe squat", 20s));

    {
        e2e::WineProcess preview(environment.session(), environment.scr(), {"/p", "1234"});
        EXPECT_EQ(preview.waitForExit(10s), std::optional<int>(0)) << "the preview switch did not end silently";
        EXPECT_TRUE(screen.viewableWindows("quessa1").empty()) << "a report stands for the preview switch";
    }
    {
        e2e::WineProcess dialog(environment.session(), environment.scr(), {"/C"});
        EXPECT_TRUE(screen.waitForWindow("Obrix ScreenSaver", 20s)) << "the dialog did not open";
        EXPECT_TRUE(dialog.isRunning());
    }
    ASSERT_TRUE(screen.waitForWindowGone("Obrix ScreenSaver", 10s));
    e2e::WineProcess saver(environment.session(), environment.scr(), {"/S"});
    EXPECT_EQ(exitCodeAfterReport(saver, "quessa1"), std::optional<int>(26)) << "a failed system call's code";
}

}  // namespace
