#pragma once
// The number of the runtime error an operation raises, 0 when it raises none.

#include "runtime/Values.h"

#include <functional>

namespace testing_support {

inline int errorNumberOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const forms::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

}  // namespace testing_support
