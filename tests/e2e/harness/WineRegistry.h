#pragma once
// One session's Wine registry, changed and read through `wine reg`, which
// talks to the running wineserver: a program started afterwards sees the
// change. Keys are written as reg takes them, e.g. "HKCU\\Software\\Quessa".
// Each call throws HarnessError when reg fails; removing a value or key
// that is not there is no failure.

#include "TemporaryDirectory.h"
#include "TestEnvironment.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class WineRegistry {
public:
    explicit WineRegistry(const WineSession& session);

    void setDword(const std::string& key, const std::string& name, std::uint32_t value);
    // Any length, zero included.
    void setBinary(const std::string& key, const std::string& name, const std::vector<std::uint8_t>& bytes);
    void setString(const std::string& key, const std::string& name, const std::string& text);
    void removeValue(const std::string& key, const std::string& name);
    // The key with everything under it.
    void removeKey(const std::string& key);

    // The value, or nothing when it is not there; throws when it has another
    // type.
    std::optional<std::uint32_t> readDword(const std::string& key, const std::string& name);
    std::optional<std::vector<std::uint8_t>> readBinary(const std::string& key, const std::string& name);
    std::optional<std::string> readString(const std::string& key, const std::string& name);

private:
    int run(const std::vector<std::string>& arguments);
    void runOrThrow(const std::vector<std::string>& arguments);
    std::optional<std::string> readData(const std::string& key, const std::string& name,
                                        const std::string& type);

    WineSession session_;
    TemporaryDirectory scratch_;
};

}  // namespace e2e
