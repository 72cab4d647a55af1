#pragma once
// The saver's rules that need no window: one frame's move and bounce, the
// picture cycle and the mouse-exit test. frmSaver's handlers call them with
// what the screen reports at that moment; native tests drive them directly.

#include "runtime/Values.h"

#include <cstdint>

namespace saver {

inline constexpr int pictureCount = 13;
// The box every picture is stretched into, in twips, whatever its own size.
inline constexpr std::int16_t pictureWidth = 3200;
inline constexpr std::int16_t pictureHeight = 4600;

// One axis of the moving picture. Positions are 32-bit so that the picture
// keeps bouncing on screens past 32,767 twips, as every 4K screen is.
struct AxisMotion {
    forms::Int32& position;
    forms::Int16& step;
    forms::Int16 boxSize;
    float screenSize;  // twips, as the screen reports it this frame
};

// One frame: both axes move by their steps, then each step turns when its
// new position has reached the far limit (screen size minus box size) or 0.
// Both tests are non-strict, and the sign changes once even when both hold.
void moveAndBounce(AxisMotion vertical, AxisMotion horizontal);

// The picture after the current one: 0, 1, ..., 12, then 0 again.
forms::Int16 nextPictureIndex(forms::Int16 index);

// One pointer-move report at (x, y) twips against the reference position of
// the previous report, (0, anything) or (anything, 0) meaning none. Seeds an
// absent reference, then returns true on a jump of more than two pixels on
// either axis, clearing the reference; otherwise the rounded position (halves
// to even) becomes the reference.
bool followPointer(forms::Int32& LastX, forms::Int32& LastY, float x, float y, float twipsPerPixelX,
                   float twipsPerPixelY);

}  // namespace saver
