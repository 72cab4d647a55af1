#include "runtime/Values.h"

#include <cmath>

namespace forms {

double roundHalfEven(double value) {
    // nearbyint rounds in the current mode, which is round-to-nearest-even
    // unless something changed it; state the rule explicitly instead.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return floor + 1.0;
    if (fraction < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

namespace errors {

std::string describe(int number) {
    switch (number) {
    case InvalidProcedureCall: return "Invalid procedure call or argument";
    case Overflow: return "Overflow";
    case OutOfMemory: return "Out of memory";
    case SubscriptOutOfRange: return "Subscript out of range";
    case DivisionByZero: return "Division by zero";
    case SystemCallFailed: return "Error in loading DLL";
    case InvalidPicture: return "Invalid picture";
    default: return "Application-defined or object-defined error";
    }
}

void raise(int number) { throw RuntimeError(number, describe(number)); }

}  // namespace errors
}  // namespace forms
