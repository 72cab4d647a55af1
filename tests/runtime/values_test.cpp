#include "runtime/Values.h"
#include "tests/support/ErrorCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>

namespace {

using forms::Int16;
using forms::Int32;

struct RoundingCase {
    double value;
    double expected;
};

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Ties tell the rounding modes apart: 22.5 gives 22 and 23.5 gives 24, where rounding away
    // from zero would give 23 and 24. For -0.5 a negative zero passes too, as it compares equal to
    // 0.
    const RoundingCase cases[] = {
        {22.5, 22},   {23.5, 24},   {-22.5, -22}, {-23.5, -24}, {0.5, 0},         {-0.5, 0},
        {1.5, 2},     {2.5, 2},     {794.5, 794}, {795.5, 796}, {32767.5, 32768}, {22.4999, 22},
        {22.5001, 23}, {-22.5001, -23}, {7.0, 7},  {-7.0, -7},
    };
    for (const auto& c : cases) EXPECT_EQ(forms::roundHalfEven(c.value), c.expected) << c.value;
}

using testing_support::errorCodeOf;

TEST(CheckedIntegers, ResultsOutsideTheRangeRaiseOverflow) {
    const struct {
        const char* what;
        std::function<void()> operation;
    } cases[] = {
        {"16-bit sum", [] { Int16(32767) + Int16(1); }},
        {"16-bit difference", [] { Int16(-32768) - Int16(1); }},
        {"16-bit negation", [] { -Int16(-32768); }},
        {"16-bit product", [] { Int16(256) * Int16(128); }},
        {"16-bit quotient", [] { Int16(-32768) / Int16(-1); }},
        {"32-bit sum", [] { Int32(2147483647) + Int32(1); }},
        {"float to 16-bit above", [] { Int16::fromFloat(32767.5); }},
        {"float to 16-bit below", [] { Int16::fromFloat(-32768.6); }},
        {"float to 32-bit", [] { Int32::fromFloat(2147483648.0); }},
        {"narrowing 32-bit to 16-bit", [] { Int16::narrow(40000); }},
    };
    for (const auto& c : cases) EXPECT_EQ(errorCodeOf(c.operation), forms::errors::Overflow) << c.what;
}

TEST(CheckedIntegers, ResultsAtTheLimitsAreKept) {
    EXPECT_EQ((Int16(32766) + Int16(1)).value(), 32767);
    EXPECT_EQ((Int16(-32767) - Int16(1)).value(), -32768);
    EXPECT_EQ(Int16::fromFloat(32767.4).value(), 32767);
    EXPECT_EQ(Int16::fromFloat(-32768.5).value(), -32768);  // the even neighbour
    EXPECT_EQ((Int32(32760) + Int16(45)).value(), 32805);    // a 16-bit step on a 32-bit position
}

TEST(CheckedIntegers, DivisionTruncatesTowardZero) {
    EXPECT_EQ((Int32(5010) / Int32(795)).value(), 6);
    EXPECT_EQ((Int32(7) / Int32(2)).value(), 3);
    // The exact quotient is -3.5; rounding down would give -4.
    EXPECT_EQ((Int32(-7) / Int32(2)).value(), -3);
    EXPECT_EQ((Int32(7) / Int32(-2)).value(), -3);
}

TEST(CheckedIntegers, DivisionByZeroRaisesItsOwnError) {
    EXPECT_EQ(errorCodeOf([] { Int32(1) / Int32(0); }), forms::errors::DivisionByZero);
}

// The codes are the program's exit codes after the error report: they must
// not move.
TEST(RuntimeError, EachKindOfFailureHasItsOwnExitCodeAndDescription) {
    const struct {
        forms::errors::Code code;
        int exitCode;
    } table[] = {
        {forms::errors::InvalidRequest, 20}, {forms::errors::Overflow, 21},
        {forms::errors::DivisionByZero, 22},  {forms::errors::IndexOutOfRange, 23},
        {forms::errors::PictureFailed, 24}, {forms::errors::OutOfMemory, 25},
        {forms::errors::SystemCallFailed, 26}, {forms::errors::InternalError, 27},
    };
    std::set<std::string> descriptions;
    for (const auto& row : table) {
        try {
            forms::errors::raise(row.code);
            ADD_FAILURE() << "raise returned for " << row.exitCode;
        } catch (const forms::RuntimeError& error) {
            EXPECT_EQ(error.code(), row.exitCode);
            EXPECT_EQ(error.what(), forms::errors::describe(row.code));
            descriptions.insert(error.what());
        }
    }
    EXPECT_EQ(descriptions.size(), std::size(table)) << "two kinds of failure read alike";
    EXPECT_EQ(forms::errors::describe(forms::errors::Overflow),
              "A number grew too large for the variable that holds it.");
}

}  // namespace
