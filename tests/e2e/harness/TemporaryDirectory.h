#pragma once
// A fresh folder under the system's temporary directory, removed with
// everything in it when the owner goes.

#include <filesystem>
#include <string_view>

namespace e2e {

class TemporaryDirectory {
public:
    // Its name is namePrefix and a few random characters, which tell whose
    // folder a leftover is.
    explicit TemporaryDirectory(std::string_view namePrefix = "quessa-e2e");
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace e2e
