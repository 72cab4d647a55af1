#pragma once
// Records what a Windows program asks the desktop shell to open.
//
// Wine hands ShellExecute of an address to winebrowser, which runs the first
// xdg-open on PATH with the address as its only argument. A WineProcess
// started with pathPrefix() finds the stand-in xdg-open here, which writes
// its arguments as one line per call and opens nothing. Under Wine 8,
// ShellExecuteA(hwnd, "Open", "http://www.example.com/x", "", "", 3) returns
// 33 and records exactly the line
//   http://www.example.com/x
// with Wine's URL escaping applied: a space in the address arrives as %20.

#include "TemporaryDirectory.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

class ShellRecorder {
public:
    ShellRecorder();

    // The folder holding the stand-in, for WineProcessOptions::pathPrefix.
    const std::filesystem::path& pathPrefix() const { return folder_.path(); }
    // Each call's arguments joined by spaces, oldest first.
    std::vector<std::string> requests() const;
    // True once at least count calls have been recorded.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    TemporaryDirectory folder_;
};

}  // namespace e2e
