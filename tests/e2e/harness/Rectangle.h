#pragma once
// A box of pixels: a window's place on the screen, or a part of a picture.

#include <ostream>

namespace e2e {

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

std::ostream& operator<<(std::ostream& stream, const Rectangle& area);

bool contains(const Rectangle& area, int x, int y);

}  // namespace e2e
