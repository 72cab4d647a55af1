#pragma once
// Owners for every Windows handle the program takes: each gives its handle
// back exactly once, when it goes out of scope.

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace forms {

// Moves ownership; closes with Close(handle) when the handle is not Null.
template <typename Handle, auto Close, Handle Null = Handle{}>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Null)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, Null));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Null; }
    void reset(Handle handle = Null) {
        if (handle_ != Null) Close(handle_);
        handle_ = handle;
    }
    // Lets go of a handle that something else has given back already.
    Handle release() { return std::exchange(handle_, Null); }

private:
    Handle handle_ = Null;
};

using UniqueKernelHandle = UniqueHandle<HANDLE, &::CloseHandle>;
using UniqueBitmap = UniqueHandle<HBITMAP, &::DeleteObject>;
using UniqueBrush = UniqueHandle<HBRUSH, &::DeleteObject>;
using UniquePen = UniqueHandle<HPEN, &::DeleteObject>;
using UniqueFont = UniqueHandle<HFONT, &::DeleteObject>;
using UniqueMemoryDC = UniqueHandle<HDC, &::DeleteDC>;
using UniqueIcon = UniqueHandle<HICON, &::DestroyIcon>;
using UniqueWindow = UniqueHandle<HWND, &::DestroyWindow>;
using UniqueRegistryKey = UniqueHandle<HKEY, &::RegCloseKey>;

// A 32-bit DIB section whose rows run top to bottom, as WIC delivers them;
// null when it cannot be made. pixels, when given, receives its bits.
inline UniqueBitmap newTopDownBitmap(int width, int height, void** pixels = nullptr) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* unused = nullptr;
    return UniqueBitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels ? pixels : &unused, nullptr, 0));
}

// A window's device context from GetDC, given back with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint/EndPaint for one WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND window) : window_(window) { ::BeginPaint(window_, &paint_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { ::EndPaint(window_, &paint_); }
    HDC get() const { return paint_.hdc; }
    const RECT& updateRect() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

// Selects an object into a DC and restores the previous one. False when the
// object could not be selected.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect() {
        if (*this) ::SelectObject(dc_, previous_);
    }
    explicit operator bool() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Moves a DC's brush origin and restores it. False when it could not be moved.
class ScopedBrushOrigin {
public:
    ScopedBrushOrigin(HDC dc, int x, int y) : dc_(dc), moved_(::SetBrushOrgEx(dc, x, y, &previous_) != FALSE) {}
    ScopedBrushOrigin(const ScopedBrushOrigin&) = delete;
    ScopedBrushOrigin& operator=(const ScopedBrushOrigin&) = delete;
    ~ScopedBrushOrigin() {
        if (moved_) ::SetBrushOrgEx(dc_, previous_.x, previous_.y, nullptr);
    }
    explicit operator bool() const { return moved_; }

private:
    HDC dc_;
    POINT previous_{};
    bool moved_;
};

// A 32-bit top-down DIB section selected into its own memory DC: an image
// to draw into. Test with operator bool: either can fail to be made, or the
// bitmap to be selected.
class MemoryBitmap {
public:
    MemoryBitmap(int width, int height)
        : bitmap_(newTopDownBitmap(width, height)),
          dc_(::CreateCompatibleDC(nullptr)),
          select_(dc_.get(), bitmap_.get()),
          size_{width, height} {}
    explicit operator bool() const { return bitmap_ && dc_ && select_; }
    HDC dc() const { return dc_.get(); }
    SIZE size() const { return size_; }

private:
    // In this order: the bitmap is deselected, then the DC goes, then the bitmap.
    UniqueBitmap bitmap_;
    UniqueMemoryDC dc_;
    ScopedSelect select_;
    SIZE size_;
};

// Sets one of a DC's modes with Set (which returns the previous mode, 0 when
// it fails) and restores it. False when the mode could not be set.
template <auto Set>
class ScopedDCMode {
public:
    ScopedDCMode(HDC dc, int mode) : dc_(dc), previous_(Set(dc, mode)) {}
    ScopedDCMode(const ScopedDCMode&) = delete;
    ScopedDCMode& operator=(const ScopedDCMode&) = delete;
    ~ScopedDCMode() {
        if (*this) Set(dc_, previous_);
    }
    explicit operator bool() const { return previous_ != 0; }

private:
    HDC dc_;
    int previous_;
};
// The raster operation of pen and fill drawing.
using ScopedDrawMode = ScopedDCMode<&::SetROP2>;
// How StretchBlt scales.
using ScopedStretchMode = ScopedDCMode<&::SetStretchBltMode>;

// A COM interface pointer; releases its reference.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ~ComPtr() {
        if (pointer_) pointer_->Release();
    }
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    // For functions that hand out a new reference through an out-parameter.
    Interface** put() {
        if (pointer_) pointer_->Release();
        pointer_ = nullptr;
        return &pointer_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

private:
    Interface* pointer_ = nullptr;
};

// COM for the thread's life; WIC needs it.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (initialised_) ::CoUninitialize();
    }
    bool initialised() const { return initialised_; }

private:
    bool initialised_;
};

}  // namespace forms
