#pragma once
// A drawing surface like the persistent image of an AutoRedraw form, for the
// Windows benchmark programs' plain Win32 paths.

#include "runtime/Win32Handles.h"

namespace bench {

// A 32-bit top-down DIB section selected into its own memory DC.
class DibSurface {
public:
    DibSurface(int width, int height)
        : bitmap_(forms::newTopDownBitmap(width, height)), dc_(::CreateCompatibleDC(nullptr)),
          select_(dc_.get(), bitmap_.get()) {}
    HDC dc() const { return dc_.get(); }
    bool valid() const { return bitmap_ && dc_; }

private:
    // In this order: the bitmap is deselected, then the DC goes, then the bitmap.
    forms::UniqueBitmap bitmap_;
    forms::UniqueMemoryDC dc_;
    forms::ScopedSelect select_;
};

}  // namespace bench
