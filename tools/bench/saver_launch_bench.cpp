// Launch-to-first-frame time and peak memory of the saver beside
// saver_baseline.exe, a plain Win32 program doing the same start-up work, on
// one display, the two taking turns run by run. Source
// tests/e2e/environment.sh and call start_test_environment first;
// QUESSA_WINDOWS_BIN names the folder of the built Windows programs.
//
//   saver_launch_bench [runs]

#include "Harness.h"
#include "Statistics.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int defaultRuns = 7;
constexpr e2e::Rgb tint{170, 210, 250};
// The first frame's box: 3,200 x 4,600 twips at (45, 40), at 15 twips per
// pixel.
constexpr e2e::Rectangle pictureBox{3, 3, 213, 306};
// A pixel shows the picture once it differs by more than this from both the
// bare and the tinted desktop; the frame is painted once this share does.
constexpr int tolerance = 16;
constexpr double paintedShare = 0.9;
constexpr auto launchTimeout = std::chrono::seconds(60);
constexpr auto pollInterval = std::chrono::milliseconds(2);
// How long a program runs on after its first frame before its peak memory is
// read, so that both are read in the same steady state.
constexpr auto settleTime = std::chrono::seconds(1);

struct Program {
    std::string label;
    std::filesystem::path path;
    std::vector<std::string> arguments;
};

struct Sample {
    double firstFrameMilliseconds = 0;
    double peakMebibytes = 0;
};

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The process WineProcess started: this program's only child. The wine
// loader turns into the Windows program in that same process, and Wine
// rewrites its command line to the program's path and arguments, which
// identifies it.
pid_t onlyChild() {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        pid_t pid = 0;
        if (std::from_chars(name.data(), name.data() + name.size(), pid).ec != std::errc{}) continue;
        // The parent is the second field after the command name, which ends at the last ')'.
        const std::string status = readWholeFile(entry.path() / "stat");
        const std::size_t nameEnd = status.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream fields(status.substr(nameEnd + 1));
        std::string state;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == ::getpid()) children.push_back(pid);
    }
    if (children.size() != 1) {
        throw e2e::HarnessError("expected one child process, found " + std::to_string(children.size()));
    }
    return children.front();
}

// VmHWM: the most resident memory the process has had, Wine's own libraries
// included.
double peakMebibytes(pid_t pid, const Program& program) {
    const std::filesystem::path folder = "/proc/" + std::to_string(pid);
    const std::string commandLine = readWholeFile(folder / "cmdline");
    if (!commandLine.starts_with(program.path.string())) {
        throw e2e::HarnessError("process " + std::to_string(pid) + " is not " + program.label +
                                " but runs " + commandLine.c_str());
    }
    std::istringstream status(readWholeFile(folder / "status"));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    }
    throw e2e::HarnessError("no VmHWM for process " + std::to_string(pid));
}

class Bench {
public:
    Bench(const e2e::WineSession& session, e2e::XScreen& screen)
        : session_(session), screen_(screen),
          bareDesktop_(e2e::RgbImage::pattern(screen.width(), screen.height())),
          bareBox_(bareDesktop_.region(pictureBox.x, pictureBox.y, pictureBox.width, pictureBox.height)),
          tintedBox_(bareBox_.transformed([](e2e::Rgb colour) { return colour & tint; })) {
        screen_.setRootPattern(bareDesktop_);
        // Away from the picture; it stays put, so no program sees a move.
        screen_.movePointer(screen.width() - 20, screen.height() - 20);
    }

    Sample measure(const Program& program) {
        // The previous program's window must be gone before the clock starts.
        const auto desktopBack = [this] {
            return e2e::countDifferentPixels(screen_.grab(pictureBox), bareBox_, tolerance) == 0;
        };
        if (!e2e::waitUntil(desktopBack, std::chrono::seconds(10))) {
            throw e2e::HarnessError("the desktop did not come back before " + program.label);
        }
        const auto start = std::chrono::steady_clock::now();
        e2e::WineProcess process(session_, program.path, program.arguments);
        const bool painted = e2e::waitUntil(
            [&] {
                if (!process.isRunning()) throw e2e::HarnessError(program.label + " ended before its first frame");
                return pictureShown();
            },
            launchTimeout, pollInterval);
        const auto firstFrame = std::chrono::steady_clock::now();
        if (!painted) throw e2e::HarnessError(program.label + " painted no frame in time");
        std::this_thread::sleep_for(settleTime);
        const double peak = peakMebibytes(onlyChild(), program);
        process.kill();
        return {std::chrono::duration<double, std::milli>(firstFrame - start).count(), peak};
    }

private:
    bool pictureShown() {
        const e2e::RgbImage shot = screen_.grab(pictureBox);
        std::size_t picturePixels = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const e2e::Rgb colour = shot.pixel(x, y);
                if (e2e::maxChannelDifference(colour, bareBox_.pixel(x, y)) > tolerance &&
                    e2e::maxChannelDifference(colour, tintedBox_.pixel(x, y)) > tolerance)
                    ++picturePixels;
            }
        }
        return static_cast<double>(picturePixels) >= paintedShare * shot.width() * shot.height();
    }

    const e2e::WineSession& session_;
    e2e::XScreen& screen_;
    e2e::RgbImage bareDesktop_;
    e2e::RgbImage bareBox_;
    e2e::RgbImage tintedBox_;
};

void printRow(const std::string& label, const std::vector<Sample>& samples) {
    std::vector<double> times;
    std::vector<double> peaks;
    for (const Sample& sample : samples) {
        times.push_back(sample.firstFrameMilliseconds);
        peaks.push_back(sample.peakMebibytes);
    }
    const bench::Summary time = bench::summarise(times);
    const bench::Summary peak = bench::summarise(peaks);
    std::printf("%-20s %8.0f %8.0f %8.0f   %8.1f %8.1f %8.1f\n", label.c_str(), time.median, time.minimum,
                time.maximum, peak.median, peak.minimum, peak.maximum);
}

}  // namespace

int main(int argumentCount, char** arguments) {
    const int runs = argumentCount > 1 ? std::atoi(arguments[1]) : defaultRuns;
    if (runs < 1) {
        std::fprintf(stderr, "usage: saver_launch_bench [runs]\n");
        return 2;
    }
    try {
        const e2e::TestEnvironment environment;
        const e2e::WineSession session = environment.session();
        e2e::XScreen screen(session);
        Bench bench(session, screen);
        const std::vector<Program> programs{
            {"quessa1.scr /S", environment.scr(), {"/S"}},
            {"saver_baseline.exe", environment.windowsProgram("saver_baseline.exe"), {}},
        };
        // One unrecorded run each, so that no program pays for the prefix's first start.
        for (const Program& program : programs) bench.measure(program);
        std::vector<std::vector<Sample>> samples(programs.size());
        for (int run = 0; run < runs; ++run) {
            for (std::size_t index = 0; index < programs.size(); ++index) {
                samples[index].push_back(bench.measure(programs[index]));
                std::fprintf(stderr, "run %d %s: %.0f ms, %.1f MiB\n", run + 1, programs[index].label.c_str(),
                             samples[index].back().firstFrameMilliseconds, samples[index].back().peakMebibytes);
            }
        }
        std::printf("saver_launch_bench: %d runs each, taking turns, on display %s (%d x %d)\n"
                    "wall time under Wine on Xvfb, not Windows; memory is the wine process's VmHWM\n\n",
                    runs, session.display.c_str(), screen.width(), screen.height());
        std::printf("%-20s %26s   %26s\n", "", "launch to first frame, ms", "peak memory, MiB");
        std::printf("%-20s %8s %8s %8s   %8s %8s %8s\n", "program", "median", "min", "max", "median", "min", "max");
        for (std::size_t index = 0; index < programs.size(); ++index) printRow(programs[index].label, samples[index]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "saver_launch_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
