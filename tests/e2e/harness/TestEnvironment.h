#pragma once
// Where the end-to-end tests find their displays, Wine prefixes and the
// Windows programs under test. tests/e2e/environment.sh sets all of it up and
// exports it; the folder of the built Windows programs comes from the runner
// as QUESSA_WINDOWS_BIN.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace e2e {

// The main screen is 640x480; the large one, 4000x3000, is for layouts that
// must not depend on the screen being small.
enum class Screen { Main, Large };

// What Wine's programs see when nothing sets the screen's dots per inch.
inline constexpr int defaultDotsPerInch = 96;

// One X display and the Wine prefix whose programs show on it, seeing the
// screen at dotsPerInch.
struct WineSession {
    std::string display;
    std::filesystem::path prefix;
    int dotsPerInch = defaultDotsPerInch;
};

// Takes the variables as they are when constructed. Each accessor throws
// HarnessError naming a variable that was not set, so a test run without the
// environment fails with that message.
class TestEnvironment {
public:
    TestEnvironment();

    // The screen's display (QUESSA_DISPLAY or QUESSA_LARGE_DISPLAY) with the
    // prefix that shows there at that dpi: QUESSA_WINEPREFIX or
    // QUESSA_LARGE_WINEPREFIX at 96, and at another dpi a prefix of its own,
    // such as QUESSA_WINEPREFIX_120DPI.
    WineSession session(Screen screen = Screen::Main, int dotsPerInch = defaultDotsPerInch) const;
    // quessa1.scr in QUESSA_WINDOWS_BIN.
    std::filesystem::path scr() const;
    // Another built Windows program in QUESSA_WINDOWS_BIN, such as "helper.exe";
    // throws when there is no such file.
    std::filesystem::path windowsProgram(std::string_view name) const;

private:
    const std::string& required(const std::string& name) const;

    // Every QUESSA_ variable that is set and not empty.
    std::map<std::string, std::string> variables_;
};

}  // namespace e2e
