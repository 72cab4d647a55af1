#pragma once
// Twips (1/1440 inch) as the pixels of a screen at some dots per inch, so a
// test can say where the programs place what they lay out in twips.

#include "HarnessError.h"
#include "Rectangle.h"

#include <string>

namespace e2e {

class TwipsScale {
public:
    constexpr explicit TwipsScale(int dotsPerInch) : dotsPerInch_(dotsPerInch) {
        if (dotsPerInch <= 0) throw HarnessError("a screen cannot have " + std::to_string(dotsPerInch) + " dpi");
    }

    // twips * dotsPerInch / 1440, exactly, rounded with halves to even.
    constexpr int pixels(int twips) const {
        constexpr long long twipsPerInch = 1440;
        const long long scaled = static_cast<long long>(twips) * dotsPerInch_;
        // Rounded down, so that the rest is never negative.
        long long whole = scaled / twipsPerInch;
        long long rest = scaled % twipsPerInch;
        if (rest < 0) {
            --whole;
            rest += twipsPerInch;
        }
        if (2 * rest > twipsPerInch || (2 * rest == twipsPerInch && whole % 2 != 0)) ++whole;
        return static_cast<int>(whole);
    }

    // The pixels a box of twips covers: its left, top, right and bottom
    // edges each converted on their own, as a control or a painted picture
    // is placed.
    constexpr Rectangle box(int left, int top, int width, int height) const {
        const int x = pixels(left);
        const int y = pixels(top);
        return {x, y, pixels(left + width) - x, pixels(top + height) - y};
    }

private:
    int dotsPerInch_;
};

}  // namespace e2e
