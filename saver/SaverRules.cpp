/*
 * Moves a box, cycles an index and tests pointer jumps; AxisMotion and followPointer hold
 * references, so new positions and steps land in the caller's variables.
 */
#include "saver/SaverRules.h"

#include <cmath>

namespace saver {

namespace {

bool reachedEdge(const AxisMotion& axis) {
    const float farLimit = axis.screenSize - axis.boxSize.toFloat();
    return farLimit <= axis.position.toFloat() || axis.position <= forms::Int32(0);
}

}  // namespace

void moveAndBounce(AxisMotion vertical, AxisMotion horizontal) {
    vertical.position = vertical.position + vertical.step;
    horizontal.position = horizontal.position + horizontal.step;
    // The position is not clamped: with a 7200 twip screen and a 4600 box, 2590 plus a step of 30
    // gives 2620, past the limit of 2600, and the step becomes -30.
    if (reachedEdge(vertical)) vertical.step = -vertical.step;
    if (reachedEdge(horizontal)) horizontal.step = -horizontal.step;
}

forms::Int16 nextPictureIndex(forms::Int16 index) {
    const forms::Int16 next = index + forms::Int16(1);
    return next == forms::Int16(pictureCount) ? forms::Int16(0) : next;
}

bool followPointer(forms::Int32& LastX, forms::Int32& LastY, float x, float y, float twipsPerPixelX,
                   float twipsPerPixelY) {
    // A fresh reference lies within half a twip of the pointer, so at 15 twips per pixel, a limit
    // of 30, this report returns false.
    if (LastX == forms::Int32(0) || LastY == forms::Int32(0)) {
        LastX = forms::Int32::fromFloat(x);
        LastY = forms::Int32::fromFloat(y);
    }
    const float dx = std::fabs(LastX.toFloat() - x);
    const float dy = std::fabs(LastY.toFloat() - y);
    if (dx > 2.0f * twipsPerPixelX || dy > 2.0f * twipsPerPixelY) {
        LastX = 0;
        LastY = 0;
        return true;
    }
    LastX = forms::Int32::fromFloat(x);
    LastY = forms::Int32::fromFloat(y);
    return false;
}

}  // namespace saver
