#pragma once
// A decoded picture: a 32-bit top-down DIB section, shared by every control
// and form that holds it (pictures are never changed once made).

#include "runtime/Win32Handles.h"

#include <cstddef>
#include <memory>

namespace forms {

class Picture {
public:
    Picture() = default;  // no picture

    // A JPEG (baseline or progressive) carried as an RCDATA resource of the
    // running executable, decoded with the platform's codec (WIC).
    static Picture fromResource(int resourceId);
    static Picture fromJpeg(const void* data, std::size_t size);
    // A copy of what a DC shows in (0, 0, width, height).
    static Picture copyOf(HDC source, int width, int height);

    bool empty() const { return !bitmap_; }
    int widthPixels() const;
    int heightPixels() const;
    HBITMAP bitmap() const;

    // Copies the whole picture into a destination box, scaled to it.
    void drawScaled(HDC target, int left, int top, int width, int height) const;

private:
    struct Bitmap {
        UniqueBitmap handle;
        int width = 0;
        int height = 0;
    };
    static Picture fromNewBitmap(int width, int height, void** pixels);
    std::shared_ptr<const Bitmap> bitmap_;
};

}  // namespace forms
