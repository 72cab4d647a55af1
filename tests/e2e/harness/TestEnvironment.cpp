#include "TestEnvironment.h"

#include "HarnessError.h"

#include <string_view>

extern char** environ;

namespace e2e {

TestEnvironment::TestEnvironment() {
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const std::size_t equals = text.find('=');
        if (text.starts_with("QUESSA_") && equals != std::string_view::npos && equals + 1 < text.size())
            variables_.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
}

const std::string& TestEnvironment::required(const std::string& name) const {
    const auto found = variables_.find(name);
    if (found == variables_.end()) {
        throw HarnessError(name +
                           " is not set: run the end-to-end tests through a runner that sources "
                           "tests/e2e/environment.sh and calls start_test_environment, with "
                           "QUESSA_WINDOWS_BIN naming the folder of the built Windows programs");
    }
    return found->second;
}

WineSession TestEnvironment::session(Screen screen, int dotsPerInch) const {
    const std::string prefix = screen == Screen::Large ? "QUESSA_LARGE_" : "QUESSA_";
    const std::string dpi = dotsPerInch == defaultDotsPerInch ? "" : "_" + std::to_string(dotsPerInch) + "DPI";
    return {required(prefix + "DISPLAY"), required(prefix + "WINEPREFIX" + dpi), dotsPerInch};
}

std::filesystem::path TestEnvironment::scr() const { return windowsProgram("quessa1.scr"); }

std::filesystem::path TestEnvironment::windowsProgram(std::string_view name) const {
    const std::filesystem::path folder = required("QUESSA_WINDOWS_BIN");
    std::filesystem::path program = folder / name;
    if (!std::filesystem::is_regular_file(program)) {
        throw HarnessError("no Windows program " + program.string() +
                           ": build it first (QUESSA_WINDOWS_BIN is " + folder.string() + ")");
    }
    return program;
}

}  // namespace e2e
