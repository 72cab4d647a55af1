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

std::string describe(Code code) {
    switch (code) {
    case InvalidRequest: return "An operation was asked for something that it cannot do.";
    case Overflow: return "A number grew too large for the variable that holds it.";
    case DivisionByZero: return "A number was divided by zero.";
    case IndexOutOfRange: return "An index lies outside its list of controls.";
    case PictureFailed: return "A picture could not be read or drawn.";
    case OutOfMemory: return "The program ran out of memory.";
    case SystemCallFailed: return "A call to the system failed.";
    case InternalError: return "The program met an internal error.";
    }
    return "An unknown error occurred.";
}

void raise(Code code) { throw RuntimeError(code, describe(code)); }

}  // namespace errors
}  // namespace forms
