// Conversions into the checked integers, one case a compilation: the build
// compiles this file once for each case and expects the rejected ones to
// fail for the reason the test names (see CMakeLists.txt).

#include "runtime/Values.h"

#include <cstdint>

void convert([[maybe_unused]] int runtimeInt, [[maybe_unused]] long long wide, [[maybe_unused]] double real) {
#if defined(ACCEPTED)
    [[maybe_unused]] const forms::Int16 raw = std::int16_t{5};
    [[maybe_unused]] const forms::Int16 constant = 40;
    [[maybe_unused]] const forms::Int32 raw32 = runtimeInt;
    [[maybe_unused]] const forms::Int32 widened = raw;
    [[maybe_unused]] const forms::Int16 narrowed = forms::Int16::narrow(runtimeInt);
    [[maybe_unused]] const forms::Int32 rounded = forms::Int32::fromFloat(real);
#elif defined(CONSTANT_OUTSIDE_16_BITS)
    [[maybe_unused]] const forms::Int16 wrapped = int(40001);
#elif defined(RUNTIME_INT_INTO_16_BITS)
    [[maybe_unused]] const forms::Int16 unchecked = runtimeInt;
#elif defined(RUNTIME_WIDE_INTO_32_BITS)
    [[maybe_unused]] const forms::Int32 unchecked = wide;
#elif defined(FLOAT_INTO_16_BITS)
    [[maybe_unused]] const forms::Int16 truncated = 3.7f;
#elif defined(DOUBLE_INTO_32_BITS)
    [[maybe_unused]] const forms::Int32 outside = 3e9;
#endif
}
