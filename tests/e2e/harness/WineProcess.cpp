/*
 * Starts wine as a child process with redirected streams and a rebuilt environment, then follows
 * it through waitpid. The constructor does all the preparation and the spawn; waitForExit polls
 * isRunning, and that, like kill, goes through reap. status_ is the state they share: it is empty
 * until the child has been reaped, and from then on the pid is neither signalled nor waited for
 * again.
 */
#include "WineProcess.h"

#include "HarnessError.h"
#include "Waiting.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace e2e {
namespace {

// Owns the list of descriptor changes that the child makes before it runs wine. Adding to the list
// opens nothing in this process.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }

    void open(int descriptor, const std::string& path, int flags) {
        check(posix_spawn_file_actions_addopen(&actions_, descriptor, path.c_str(), flags, 0644));
    }
    void duplicate(int from, int to) { check(posix_spawn_file_actions_adddup2(&actions_, from, to)); }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    static void check(int result) {
        if (result != 0) {
            throw HarnessError(std::string("cannot prepare wine's output: ") + std::strerror(result));
        }
    }

    posix_spawn_file_actions_t actions_;
};

// The '=' must follow the name directly: for PATH, "PATH=/bin" matches and "PATHEXT=.exe" does
// not.
bool namesVariable(std::string_view entry, std::string_view name) {
    return entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=';
}

std::vector<std::string> childEnvironment(const WineSession& session,
                                          const std::filesystem::path& pathPrefix) {
    static constexpr std::string_view replaced[] = {"DISPLAY", "WINEPREFIX", "WINEDEBUG", "PATH"};
    std::vector<std::string> environment;
    std::string path;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        // 5 is the length of "PATH=". The inherited value is saved here because the entry itself
        // is dropped below.
        if (namesVariable(text, "PATH")) path = text.substr(5);
        bool keep = true;
        for (const std::string_view name : replaced) keep = keep && !namesVariable(text, name);
        if (keep) environment.emplace_back(text);
    }
    // The colon is added only between two non-empty parts, since an empty PATH entry would mean
    // the current directory.
    if (!pathPrefix.empty()) path = path.empty() ? pathPrefix.string() : pathPrefix.string() + ":" + path;
    environment.push_back("DISPLAY=" + session.display);
    environment.push_back("WINEPREFIX=" + session.prefix.string());
    environment.push_back("WINEDEBUG=-all");
    environment.push_back("PATH=" + path);
    return environment;
}

// The pointers lead into strings, so that vector must outlive the result and stay unchanged while
// it is used. The null at the end marks where the array stops, as the spawn call requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& text : strings) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

WineProcess::WineProcess(const WineSession& session, const std::filesystem::path& program,
                         const std::vector<std::string>& arguments, const WineProcessOptions& options) {
    std::vector<std::string> commandLine{"wine", program.string()};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    for (const std::string& part : commandLine) description_ += (description_.empty() ? "" : " ") + part;

    FileActions actions;
    actions.open(STDIN_FILENO, "/dev/null", O_RDONLY);
    if (options.output.empty()) {
        actions.open(STDOUT_FILENO, "/dev/null", O_WRONLY);
    } else {
        actions.open(STDOUT_FILENO, options.output.string(), O_WRONLY | O_CREAT | O_TRUNC);
        // This must follow the opening of stdout, which it copies. Both streams then share one
        // file offset, so neither overwrites the other's text.
        actions.duplicate(STDOUT_FILENO, STDERR_FILENO);
    }
    std::vector<std::string> environment = childEnvironment(session, options.pathPrefix);
    std::vector<char*> argv = pointers(commandLine);
    std::vector<char*> envp = pointers(environment);
    const int result = posix_spawnp(&pid_, "wine", actions.get(), nullptr, argv.data(), envp.data());
    // posix_spawnp returns the error number itself, so the message is made from result and not
    // from errno.
    if (result != 0) throw HarnessError("cannot start " + description_ + ": " + std::strerror(result));
}

WineProcess::~WineProcess() { kill(); }

bool WineProcess::reap(int options) {
    if (status_) return true;
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(pid_, &status, options);
    } while (result < 0 && errno == EINTR);
    // With WNOHANG waitpid gives 0 while the child runs, which leaves status_ empty.
    if (result == pid_) status_ = status;
    return status_.has_value();
}

bool WineProcess::isRunning() { return !reap(WNOHANG); }

std::optional<int> WineProcess::waitForExit(std::chrono::milliseconds timeout) {
    if (!waitUntil([this] { return !isRunning(); }, timeout, std::chrono::milliseconds(10))) {
        return std::nullopt;
    }
    // waitUntil gave true only because reap had stored a status, so status_ can be read here.
    if (WIFSIGNALED(*status_)) {
        throw HarnessError(description_ + " was ended by signal " + std::to_string(WTERMSIG(*status_)));
    }
    return WEXITSTATUS(*status_);
}

void WineProcess::kill() {
    // A reaped pid may already belong to another process, so it must not be signalled.
    if (status_) return;
    ::kill(pid_, SIGKILL);
    // Waits without WNOHANG: SIGKILL cannot be caught, and reaping leaves no zombie behind.
    reap(0);
}

}  // namespace e2e
