/*
 * Puts an executable shell script named xdg-open into a temporary folder and reads back what it
 * logged. The script finds the log beside itself through its own path, so it needs no settings
 * from the caller. No request is kept in memory: each query reads the whole log again, and waiting
 * repeats that query.
 */
#include "ShellRecorder.h"

#include "HarnessError.h"
#include "Waiting.h"

#include <fstream>
#include <iterator>

namespace e2e {
namespace {

// Must stay above the script text, which is built from it when the program starts; reader and
// script thus share one name.
const std::string logName = "requests";

// Appends with a single write per call, so concurrent calls keep whole lines.
const std::string standIn =
    "#!/bin/sh\n"
    "# Records what the shell was asked to open instead of opening it.\n"
    "printf '%s\\n' \"$*\" >> \"${0%/*}/" +
    logName + "\"\n";

}  // namespace

ShellRecorder::ShellRecorder() {
    const std::filesystem::path script = folder_.path() / "xdg-open";
    // The unnamed stream is closed at the end of this statement, so the script is complete before
    // it is made executable.
    std::ofstream(script) << standIn;
    std::error_code error;
    std::filesystem::permissions(script,
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec,
                                 error);
    if (error || !std::filesystem::is_regular_file(script)) {
        throw HarnessError("cannot write the stand-in " + script.string());
    }
}

std::vector<std::string> ShellRecorder::requests() const {
    // Before the first call there is no log; the stream then fails to open, the text is empty and
    // no lines are returned.
    std::ifstream log(folder_.path() / logName);
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    // A line without its newline is still being written.
    std::vector<std::string> lines;
    // With "a", newline, "b", newline, "c" in the log, this returns a and b and leaves c for a
    // later query.
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool ShellRecorder::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    return waitUntil([&] { return requests().size() >= count; }, timeout);
}

}  // namespace e2e
