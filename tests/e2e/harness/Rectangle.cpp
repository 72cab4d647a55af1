#include "Rectangle.h"

namespace e2e {

std::ostream& operator<<(std::ostream& stream, const Rectangle& area) {
    return stream << area.width << "x" << area.height << " at (" << area.x << ", " << area.y << ")";
}

bool contains(const Rectangle& area, int x, int y) {
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

}  // namespace e2e
