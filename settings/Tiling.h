#pragma once
// The dialog's tiled background as a rule over any form and picture box that
// report their sizes in twips. No Windows header here, so the rule builds and
// is tested natively too; frmConfig::TileBitmap applies it to the real ones.

#include "runtime/Values.h"

namespace tiling {

// The last column (or row) index for an area covered with tiles: area \ tile
// + 1, both sizes rounded to whole twips first (the tile's, then the area's),
// halves to even. The column and row past the edge are drawn too and clipped
// away. A tile of 0 twips raises DivisionByZero; an index past the 16-bit
// range raises Overflow.
forms::Int16 lastIndex(float areaSize, float tileSize);

// Covers theForm with copies of theBitmap's picture at the box's size, column
// by column from the left, each column from the top. Nothing is cached: the
// row count is taken again for every column, and the picture and the box's
// size again for every tile.
template <typename FormType, typename BoxType>
void coverWithTiles(FormType& theForm, BoxType& theBitmap) {
    // From here on the box measures exactly its picture, so tiles are drawn 1:1.
    theBitmap.AutoSize(true);
    const forms::Int16 M = lastIndex(theForm.Width(), theBitmap.Width());
    for (forms::Int16 i = 0; i <= M; i = i + forms::Int16(1)) {
        const forms::Int16 N = lastIndex(theForm.Height(), theBitmap.Height());
        for (forms::Int16 j = 0; j <= N; j = j + forms::Int16(1)) {
            const auto& picture = theBitmap.Picture();
            const float X = i.toFloat() * theBitmap.Width();
            const float Y = j.toFloat() * theBitmap.Height();
            theForm.PaintPicture(picture, X, Y, theBitmap.Width(), theBitmap.Height());
        }
    }
}

}  // namespace tiling
