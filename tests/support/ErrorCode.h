#pragma once
// The code of the runtime error an operation raises, 0 when it raises none.

#include "runtime/Values.h"

#include <functional>

namespace testing_support {

inline int errorCodeOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const forms::RuntimeError& error) {
        return error.code();
    }
    return 0;
}

}  // namespace testing_support
