#include "TemporaryDirectory.h"

#include "HarnessError.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace e2e {

TemporaryDirectory::TemporaryDirectory(std::string_view namePrefix) {
    std::string name = (std::filesystem::temp_directory_path() / (std::string(namePrefix) + "-XXXXXX")).string();
    if (!::mkdtemp(name.data())) {
        throw HarnessError("cannot create a temporary folder " + name + ": " + std::strerror(errno));
    }
    path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace e2e
