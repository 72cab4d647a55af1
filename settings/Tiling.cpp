/*
 * Computes the highest tile index that a covering loop must reach, in whole-twip integer
 * arithmetic.
 */
#include "settings/Tiling.h"

namespace tiling {

forms::Int16 lastIndex(float areaSize, float tileSize) {
    const forms::Int32 tile = forms::Int32::fromFloat(tileSize);
    const forms::Int32 area = forms::Int32::fromFloat(areaSize);
    // An area of 5010 and a tile of 735 give 6 + 1 = 7.
    return forms::Int16::narrow((area / tile + forms::Int32(1)).value());
}

}  // namespace tiling
