/*
 * Reads the environment variables once, on construction, and turns them into sessions and program
 * paths on request. A variable that is not set is only remembered as missing; the error comes when
 * an accessor needs it. Tests on the main screen therefore run without the large screen's
 * variables.
 */
#include "TestEnvironment.h"

#include "HarnessError.h"

#include <cstdlib>

namespace e2e {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as not set.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// Returns a reference into the optional it was given, so the result lives only as long as that
// does.
const std::string& required(const std::optional<std::string>& value, const char* name) {
    if (!value) {
        throw HarnessError(std::string(name) +
                           " is not set: run the end-to-end tests through a runner that sources "
                           "tests/e2e/environment.sh and calls start_test_environment, with "
                           "QUESSA_WINDOWS_BIN naming the folder of the built Windows programs");
    }
    return *value;
}

}  // namespace

TestEnvironment::TestEnvironment()
    : display_(variable("QUESSA_DISPLAY")),
      prefix_(variable("QUESSA_WINEPREFIX")),
      largeDisplay_(variable("QUESSA_LARGE_DISPLAY")),
      largePrefix_(variable("QUESSA_LARGE_WINEPREFIX")),
      windowsBin_(variable("QUESSA_WINDOWS_BIN")) {}

WineSession TestEnvironment::session(Screen screen) const {
    if (screen == Screen::Large) {
        return {required(largeDisplay_, "QUESSA_LARGE_DISPLAY"),
                required(largePrefix_, "QUESSA_LARGE_WINEPREFIX")};
    }
    return {required(display_, "QUESSA_DISPLAY"), required(prefix_, "QUESSA_WINEPREFIX")};
}

std::filesystem::path TestEnvironment::scr() const { return windowsProgram("quessa1.scr"); }

std::filesystem::path TestEnvironment::windowsProgram(std::string_view name) const {
    const std::filesystem::path folder = required(windowsBin_, "QUESSA_WINDOWS_BIN");
    std::filesystem::path program = folder / name;
    // Checked here so that a program not yet built is reported with its full path, before anything
    // tries to start it.
    if (!std::filesystem::is_regular_file(program)) {
        throw HarnessError("no Windows program " + program.string() +
                           ": build it first (QUESSA_WINDOWS_BIN is " + folder.string() + ")");
    }
    return program;
}

}  // namespace e2e
