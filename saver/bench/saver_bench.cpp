// Benchmark of the saver under Wine, beside a minimal Win32 program that does
// the same work (saver_bench_probe first-frame). Not a test: run it by hand,
// on the test environment's main display, after building both presets:
//
//   source tests/e2e/environment.sh && start_test_environment
//   build/native/saver/bench/saver_bench [RUNS]
//   stop_test_environment
//
// It reports, for each program, the time from launch to the first frame on
// the screen (tinted desktop and the picture in the first frame's box) and
// the peak memory (VmHWM of the Wine process) two seconds into the run; then
// the cost of one frame's paint without its yields, from the probe's
// paint-cost mode, which times both ways in one process.

#include "Harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr e2e::Rgb tint{170, 210, 250};
// The first frame's box at 15 twips per pixel; three columns of it are
// painted by the first frame alone.
const e2e::Rectangle firstFrameStrip{3, 3, 3, 306};

// A Windows program under wine whose process id the benchmark needs for its
// memory figures.
class Launched {
public:
    Launched(const e2e::WineSession& session, const std::string& program, const std::vector<std::string>& arguments,
             int output) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("WINEPREFIX=", 0) != 0 &&
                text.rfind("WINEDEBUG=", 0) != 0)
                environment.push_back(text);
        }
        environment.push_back("DISPLAY=" + session.display);
        environment.push_back("WINEPREFIX=" + session.prefix.string());
        environment.push_back("WINEDEBUG=-all");
        std::vector<std::string> command{"wine", program};
        command.insert(command.end(), arguments.begin(), arguments.end());

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::vector<char*> argv = pointers(command);
        const std::vector<char*> envp = pointers(environment);
        const int failed = posix_spawnp(&pid_, "wine", &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed) throw e2e::HarnessError("cannot start wine " + program);
    }
    Launched(const Launched&) = delete;
    Launched& operator=(const Launched&) = delete;
    ~Launched() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Peak resident memory so far, in KiB.
    long peakMemory() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
        return -1;
    }

    void waitForExit() {
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    static std::vector<char*> pointers(std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (std::string& text : texts) result.push_back(text.data());
        result.push_back(nullptr);
        return result;
    }

    pid_t pid_ = -1;
};

struct Run {
    double firstFrameMilliseconds = 0;
    long peakKibibytes = 0;
};

class Bench {
public:
    Bench() : session_(environment_.session()), screen_(session_), desktop_(e2e::RgbImage::pattern(640, 480)) {
        if (screen_.width() != 640 || screen_.height() != 480)
            throw e2e::HarnessError("the benchmark needs the 640 x 480 main display");
        screen_.setRootPattern(desktop_);
    }

    std::string windowsProgram(const std::string& name) const { return environment_.windowsProgram(name).string(); }
    std::string scr() const { return environment_.scr().string(); }

    Run launch(const std::string& program, const std::vector<std::string>& arguments) {
        screen_.movePointer(300, 200);
        const Clock::time_point start = Clock::now();
        Launched launched(session_, program, arguments, -1);
        if (!e2e::waitUntil([&] { return firstFrameShown(); }, 60s, 1ms))
            throw e2e::HarnessError(program + " showed no first frame");
        Run run;
        run.firstFrameMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(2s);  // into the run, for the peak memory
        run.peakKibibytes = launched.peakMemory();
        return run;
    }

    // The probe's paint-cost lines.
    std::string paintCost(int frames) {
        int pipe[2];
        if (::pipe(pipe) != 0) throw e2e::HarnessError("no pipe");
        std::string output;
        {
            Launched probe(session_, windowsProgram("saver_bench_probe.exe"), {"paint-cost", std::to_string(frames)},
                           pipe[1]);
            close(pipe[1]);
            char buffer[4096];
            for (ssize_t count; (count = read(pipe[0], buffer, sizeof(buffer))) > 0;) output.append(buffer, count);
            probe.waitForExit();
        }
        close(pipe[0]);
        return output;
    }

private:
    // The tinted last row, and the picture where the first frame alone paints.
    bool firstFrameShown() {
        const e2e::RgbImage lastRow = screen_.grab(0, 479, 640, 1);
        for (int x = 0; x < 640; ++x)
            if (!(lastRow.pixel(x, 0) == (desktop_.pixel(x, 479) & tint))) return false;
        const e2e::RgbImage strip = screen_.grab(firstFrameStrip);
        int painted = 0;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                painted += !(strip.pixel(x, y) == (desktop_.pixel(firstFrameStrip.x + x, firstFrameStrip.y + y) & tint));
        return painted * 50 >= strip.width() * strip.height() * 49;
    }

    e2e::TestEnvironment environment_;
    e2e::WineSession session_;
    e2e::XScreen screen_;
    e2e::RgbImage desktop_;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    setenv("QUESSA_WINDOWS_BIN", QUESSA_WINDOWS_BIN, 0);
    try {
        Bench bench;
        struct Program {
            std::string name;
            std::string path;
            std::vector<std::string> arguments;
        };
        const Program programs[] = {{"quessa1.scr /S", bench.scr(), {"/S"}},
                                    {"minimal Win32", bench.windowsProgram("saver_bench_probe.exe"), {"first-frame"}}};
        for (const Program& program : programs) {
            std::vector<double> firstFrames;
            std::vector<double> peaks;
            for (int run = 0; run < runs; ++run) {
                const Run result = bench.launch(program.path, program.arguments);
                firstFrames.push_back(result.firstFrameMilliseconds);
                peaks.push_back(static_cast<double>(result.peakKibibytes));
            }
            std::printf("%-16s launch to first frame: median %.0f ms (min %.0f, max %.0f, %d runs); peak memory %.1f MiB\n",
                        program.name.c_str(), median(firstFrames), *std::min_element(firstFrames.begin(), firstFrames.end()),
                        *std::max_element(firstFrames.begin(), firstFrames.end()), runs, median(peaks) / 1024.0);
        }
        std::cout << "one frame's paint without its yields:\n" << bench.paintCost(100);
    } catch (const std::exception& error) {
        std::cerr << "saver_bench: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
