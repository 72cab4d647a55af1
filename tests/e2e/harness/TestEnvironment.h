#pragma once
// Where the end-to-end tests find their displays, Wine prefixes and the
// Windows programs under test. tests/e2e/environment.sh sets all of it up and
// exports it; the folder of the built Windows programs comes from the runner
// as QUESSA_WINDOWS_BIN.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace e2e {

// The main screen is 640x480; the large one, 4000x3000, is for layouts that
// must not depend on the screen being small.
enum class Screen { Main, Large };

// One X display and the Wine prefix whose programs show on it.
struct WineSession {
    std::string display;
    std::filesystem::path prefix;
};

// Takes the variables as they are when constructed. Each accessor throws
// HarnessError naming a variable that was not set, so a test run without the
// environment fails with that message.
class TestEnvironment {
public:
    TestEnvironment();

    // QUESSA_DISPLAY and QUESSA_WINEPREFIX, or the QUESSA_LARGE_ ones.
    WineSession session(Screen screen = Screen::Main) const;
    // quessa1.scr in QUESSA_WINDOWS_BIN.
    std::filesystem::path scr() const;
    // Another built Windows program in QUESSA_WINDOWS_BIN, such as "helper.exe";
    // throws when there is no such file.
    std::filesystem::path windowsProgram(std::string_view name) const;

private:
    std::optional<std::string> display_;
    std::optional<std::string> prefix_;
    std::optional<std::string> largeDisplay_;
    std::optional<std::string> largePrefix_;
    std::optional<std::string> windowsBin_;
};

}  // namespace e2e
