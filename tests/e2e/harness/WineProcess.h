#pragma once
// A Windows program run under Wine in one session's display and prefix.
//
// The process started is the wine loader, which becomes the Windows program,
// so its exit status is the program's: ExitProcess(N) ends it with N for N in
// 0..255. Unix keeps only the low 8 bits, so larger codes arrive cut down
// (300 as 44, and a nonzero multiple of 256 as 1); a crash ends with the low
// 8 bits of the exception code (an access violation, 0xC0000005, as 5).
//
// Arguments reach the program as Wine quotes them into its command line:
// no arguments give an empty command tail, {""} gives the tail "" (two
// quotes), {"/s"} gives /s, {"a b"} gives "a b".

#include "TestEnvironment.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct WineProcessOptions {
    // Searched first on PATH, e.g. ShellRecorder::pathPrefix().
    std::filesystem::path pathPrefix = {};
    // Receives both the program's output streams. Without one, its output is
    // dropped and its errors go to the test's own error stream.
    std::filesystem::path output = {};
};

class WineProcess {
public:
    // Starts `wine program arguments...` with the session's DISPLAY and
    // WINEPREFIX and WINEDEBUG=-all; program may also be a program Wine ships
    // ("notepad", "reg").
    WineProcess(const WineSession& session, const std::filesystem::path& program,
                const std::vector<std::string>& arguments = {}, const WineProcessOptions& options = {});
    WineProcess(const WineProcess&) = delete;
    WineProcess& operator=(const WineProcess&) = delete;
    // Kills a program that still runs.
    ~WineProcess();

    // The exit code, or nothing when the program still runs after timeout.
    // Throws when the process ended by a signal, as after kill().
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool isRunning();
    // Ends the program at once and reaps it.
    void kill();

private:
    bool reap(int options);

    std::string description_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace e2e
