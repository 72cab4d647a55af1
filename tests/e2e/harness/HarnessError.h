#pragma once
// What the harness throws when the environment or the program under test does
// not let it do what a test asked. GoogleTest reports the message as the
// test's failure.

#include <stdexcept>
#include <string>

namespace e2e {

class HarnessError : public std::runtime_error {
public:
    explicit HarnessError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace e2e
