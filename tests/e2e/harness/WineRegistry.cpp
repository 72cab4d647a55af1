#include "WineRegistry.h"

#include "HarnessError.h"
#include "WineProcess.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {

// reg.exe separates the parts of a value's line with four spaces.
const std::string separator = "    ";

// Gives two digits a byte, high half first: {0x0A, 0xFF} becomes "0AFF", and no bytes give an
// empty string.
std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

// A file that cannot be opened reads as empty text.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// For messages; quoted so that empty and spaced parts show.
std::string describe(const std::vector<std::string>& arguments) {
    std::string text = "wine reg";
    for (const std::string& argument : arguments) text += " \"" + argument + "\"";
    return text;
}

}  // namespace

WineRegistry::WineRegistry(const WineSession& session) : session_(session) {}

// Returns reg's exit code and leaves its meaning to the caller, because for a query a failure can
// simply mean that the value is absent. On a timeout the exception destroys the WineProcess, which
// kills reg.
int WineRegistry::run(const std::vector<std::string>& arguments) {
    WineProcess reg(session_, "reg", arguments, {.output = scratch_.path() / "output"});
    const std::optional<int> code = reg.waitForExit(std::chrono::seconds(60));
    if (!code) throw HarnessError(describe(arguments) + " did not finish within a minute");
    return *code;
}

void WineRegistry::runOrThrow(const std::vector<std::string>& arguments) {
    const int code = run(arguments);
    if (code != 0) {
        // The scratch file still holds this run's output, so reg's own explanation goes into the
        // message.
        throw HarnessError(describe(arguments) + " failed with " + std::to_string(code) + ": " +
                           readFile(scratch_.path() / "output"));
    }
}

void WineRegistry::setDword(const std::string& key, const std::string& name, std::uint32_t value) {
    // /f makes reg replace an existing value without asking; its stdin is /dev/null, so no
    // question could be answered.
    runOrThrow({"add", key, "/v", name, "/t", "REG_DWORD", "/d", std::to_string(value), "/f"});
}

void WineRegistry::setBinary(const std::string& key, const std::string& name,
                             const std::vector<std::uint8_t>& bytes) {
    runOrThrow({"add", key, "/v", name, "/t", "REG_BINARY", "/d", hex(bytes), "/f"});
}

void WineRegistry::setString(const std::string& key, const std::string& name, const std::string& text) {
    runOrThrow({"add", key, "/v", name, "/t", "REG_SZ", "/d", text, "/f"});
}

void WineRegistry::removeValue(const std::string& key, const std::string& name) {
    // Reg fails alike for a missing value and for a failed removal, so ask
    // first whether there is anything to remove.
    if (run({"query", key, "/v", name}) == 0) runOrThrow({"delete", key, "/v", name, "/f"});
}

void WineRegistry::removeKey(const std::string& key) {
    if (run({"query", key}) == 0) runOrThrow({"delete", key, "/f"});
}

std::optional<std::string> WineRegistry::readData(const std::string& key, const std::string& name,
                                                  const std::string& type) {
    // Any nonzero exit code counts as an absent value.
    if (run({"query", key, "/v", name}) != 0) return std::nullopt;
    // The answer is the key's line and then one line for the value,
    // "    NAME    TYPE    DATA", with the name as asked and no data part
    // for empty data.
    const std::string output = readFile(scratch_.path() / "output");
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        // A last line without a newline ends with the text; start then passes the end and the loop
        // stops.
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The key's own line is not indented and is skipped here. The length test keeps the substr
        // below in range, as substr throws when its start lies past the end.
        if (!line.starts_with(separator) || line.size() < 2 * separator.size() + name.size()) continue;
        // The name is skipped by its length, so spaces inside it do no harm. For LogPixels, 4 + 9
        // + 4 = 17 characters go from "    LogPixels    REG_DWORD    0x60", leaving "REG_DWORD
        // 0x60".
        const std::string rest = line.substr(2 * separator.size() + name.size());
        // Without a separator after the type, find gives npos and substr takes the whole rest.
        const std::string foundType = rest.substr(0, rest.find(separator));
        if (foundType != type) {
            throw HarnessError(key + "\\" + name + " is " + foundType + ", not " + type);
        }
        // The data is cut at a fixed place, so runs of spaces within it survive. In the LogPixels
        // example it starts at 9 + 4 = 13 and is "0x60"; a rest of 13 characters or fewer means
        // empty data.
        return rest.size() > type.size() + separator.size() ? rest.substr(type.size() + separator.size())
                                                            : "";
    }
    throw HarnessError("wine reg query gave no line for " + key + "\\" + name + ": " + output);
}

std::optional<std::uint32_t> WineRegistry::readDword(const std::string& key, const std::string& name) {
    const std::optional<std::string> data = readData(key, name, "REG_DWORD");
    if (!data) return std::nullopt;
    // Shown as 0x followed by hex digits.
    std::uint32_t value = 0;
    const char* end = data->data() + data->size();
    // from_chars does not accept a 0x prefix, so it starts after it, and it must stop exactly at
    // the end: "0x60" gives 96, while "0x6z" throws.
    if (!data->starts_with("0x") || std::from_chars(data->data() + 2, end, value, 16).ptr != end) {
        throw HarnessError("unexpected REG_DWORD data for " + key + "\\" + name + ": " + *data);
    }
    return value;
}

std::optional<std::vector<std::uint8_t>> WineRegistry::readBinary(const std::string& key,
                                                                  const std::string& name) {
    const std::optional<std::string> data = readData(key, name, "REG_BINARY");
    // Empty data is not an absent value: it passes this test and comes back as an empty vector.
    if (!data) return std::nullopt;
    // Shown as two hex digits a byte.
    const HarnessError malformed("unexpected REG_BINARY data for " + key + "\\" + name + ": " + *data);
    if (data->size() % 2 != 0) throw malformed;
    std::vector<std::uint8_t> bytes;
    for (std::size_t index = 0; index < data->size(); index += 2) {
        std::uint8_t byte = 0;
        const char* first = data->data() + index;
        // from_chars stops at the first character that is no hex digit, so "0G" ends one short and
        // is rejected.
        if (std::from_chars(first, first + 2, byte, 16).ptr != first + 2) throw malformed;
        bytes.push_back(byte);
    }
    return bytes;
}

std::optional<std::string> WineRegistry::readString(const std::string& key, const std::string& name) {
    return readData(key, name, "REG_SZ");
}

}  // namespace e2e
