// Checks that the environment the end-to-end tests need works, using only
// programs that Wine ships.

#include "Harness.h"

#include <gtest/gtest.h>

#include <chrono>

namespace e2e {
namespace {

// Round trips through the test harness, where each test sets something up and checks that it comes
// back unchanged: root window pixels, window titles, exit codes, registry values and a shell
// request. Every test builds its own TestEnvironment first and takes from it the session that its
// screen, process or registry object works on.
constexpr std::chrono::seconds windowTimeout(30);

TEST(HarnessSmoke, RootPatternReadsBackExactlyOnBothScreens) {
    const TestEnvironment environment;
    for (const Screen which : {Screen::Main, Screen::Large}) {
        XScreen screen(environment.session(which));
        const RgbImage pattern = RgbImage::pattern(screen.width(), screen.height());
        screen.setRootPattern(pattern);
        // No tolerance here, because other tests compare grabbed pixels for equality and a display
        // that rounds colours would upset them.
        EXPECT_EQ(countDifferentPixels(screen.grabScreen(), pattern), 0u)
            << environment.session(which).display;
    }
}

TEST(HarnessSmoke, ScreensHaveTheirSizes) {
    const TestEnvironment environment;
    XScreen main(environment.session());
    XScreen large(environment.session(Screen::Large));
    EXPECT_EQ(main.width(), 640);
    EXPECT_EQ(main.height(), 480);
    EXPECT_EQ(large.width(), 4000);
    EXPECT_EQ(large.height(), 3000);
}

TEST(HarnessSmoke, NotepadWindowAppearsAndGoesWhenKilled) {
    const TestEnvironment environment;
    XScreen screen(environment.session());
    WineProcess notepad(environment.session(), "notepad");
    const std::optional<WindowId> window = screen.waitForWindow("Untitled - Notepad", windowTimeout);
    ASSERT_TRUE(window);
    const Rectangle area = screen.geometry(*window);
    EXPECT_GT(area.width, 0);
    EXPECT_GT(area.height, 0);
    EXPECT_TRUE(notepad.isRunning());
    notepad.kill();
    // Checked without waiting, so kill() must return only once the process has ended. The window
    // gets a wait of its own below, as the display may drop it later.
    EXPECT_FALSE(notepad.isRunning());
    EXPECT_TRUE(screen.waitForWindowGone("Untitled - Notepad", windowTimeout));
}

TEST(HarnessSmoke, ExitCodeOfTheWindowsProgramArrives) {
    const TestEnvironment environment;
    WineProcess command(environment.session(), "cmd", {"/c", "exit", "42"});
    EXPECT_EQ(command.waitForExit(windowTimeout), 42);
}

TEST(HarnessSmoke, RegistryValuesRoundTrip) {
    const TestEnvironment environment;
    WineRegistry registry(environment.session());
    const std::string key = "HKCU\\Software\\QuessaHarnessSmoke";
    // Clears what an interrupted run may have left, so the reads below see only this run's values.
    registry.removeKey(key);

    // Above 2,147,483,647, so a signed 32-bit reading would come back as -294,967,296.
    registry.setDword(key, "Number", 4000000000u);
    registry.setBinary(key, "Bytes", {0x00, 0x7f, 0xff});
    // An empty value has to read back as an empty vector, distinct from the nullopt of a missing
    // one.
    registry.setBinary(key, "No Bytes", {});
    registry.setString(key, "Text", "two  spaces");
    EXPECT_EQ(registry.readDword(key, "Number"), 4000000000u);
    EXPECT_EQ(registry.readBinary(key, "Bytes"), (std::vector<std::uint8_t>{0x00, 0x7f, 0xff}));
    EXPECT_EQ(registry.readBinary(key, "No Bytes"), std::vector<std::uint8_t>{});
    EXPECT_EQ(registry.readString(key, "Text"), "two  spaces");
    // A value of another type throws, whereas a missing one gives nullopt.
    EXPECT_THROW(registry.readString(key, "Number"), HarnessError);

    registry.removeValue(key, "Number");
    // The repeat checks that removing an absent value is no error.
    registry.removeValue(key, "Number");
    EXPECT_EQ(registry.readDword(key, "Number"), std::nullopt);
    registry.removeKey(key);
    registry.removeKey(key);
    EXPECT_EQ(registry.readString(key, "Text"), std::nullopt);
}

TEST(HarnessSmoke, ShellRequestReachesTheStandIn) {
    const TestEnvironment environment;
    ShellRecorder shell;
    WineProcess start(environment.session(), "start", {"http://www.example.com/x"},
                      {.pathPrefix = shell.pathPrefix()});
    ASSERT_TRUE(shell.waitForRequests(1, windowTimeout));
    // Comparing the whole list also catches a duplicate recorded by now.
    EXPECT_EQ(shell.requests(), std::vector<std::string>{"http://www.example.com/x"});
}

}  // namespace
}  // namespace e2e
