// The Windows side of the saver's benchmark (see saver_bench.cpp). Modes:
//   first-frame   a minimal Win32 program doing the saver's start-up work:
//                 the desktop copied into a full-screen borderless window,
//                 the mask-pen tint, one decode of picture 0 and one scaled
//                 paint at the first frame's box; then it waits to be killed
//   paint-cost N  times N frame paints, without yields, in one process: the
//                 saver's own calls on the forms runtime, and the minimal
//                 program's direct GDI calls; prints one line per way, and
//                 one for the minimal paint without halftone resampling

#include "resource_ids.h"
#include "runtime/Application.h"
#include "runtime/Form.h"
#include "runtime/Picture.h"
#include "runtime/Win32Handles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF tint = RGB(170, 210, 250);
// The first frame's box at 15 twips per pixel: (45, 40) twips, 3,200 x 4,600.
constexpr RECT firstBox{3, 3, 216, 309};

SIZE screenSize() { return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}; }

// A full-screen memory image that a plain window shows, as the minimal
// program keeps its backdrop. Only the JPEG decode is the runtime's (WIC).
class MinimalWindow {
public:
    MinimalWindow() {
        const SIZE size = screenSize();
        bitmap_ = forms::newTopDownBitmap(size.cx, size.cy);
        image_.reset(::CreateCompatibleDC(nullptr));
        if (!bitmap_ || !image_) std::exit(2);
        select_.emplace(image_.get(), bitmap_.get());

        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &MinimalWindow::handle;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"SaverBenchMinimal";
        ::RegisterClassExW(&windowClass);
        window_.reset(::CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"Saver Bench Minimal", WS_POPUP,
                                        0, 0, size.cx, size.cy, nullptr, nullptr, windowClass.hInstance, this));
        if (!window_) std::exit(2);
    }

    HDC image() const { return image_.get(); }
    HWND window() const { return window_.get(); }

    void copyDesktop() {
        const SIZE size = screenSize();
        const forms::WindowDC desktop(::GetDesktopWindow());
        ::BitBlt(image_.get(), 0, 0, size.cx, size.cy, desktop.get(), 0, 0, SRCCOPY);
    }

    void tint() {
        const SIZE size = screenSize();
        const forms::UniquePen pen(::CreatePen(PS_SOLID, 1, ::tint));
        const forms::UniqueBrush brush(::CreateSolidBrush(::tint));
        const forms::ScopedSelect selectPen(image_.get(), pen.get());
        const forms::ScopedSelect selectBrush(image_.get(), brush.get());
        const forms::ScopedDrawMode mode(image_.get(), R2_MASKPEN);
        ::Rectangle(image_.get(), 0, 0, size.cx + 1, size.cy + 1);
        ::InvalidateRect(window_.get(), nullptr, FALSE);
    }

    // The picture scaled into the box with the stretch mode given, from a
    // source DC kept for the program's life.
    void paint(const forms::Picture& picture, const RECT& box, int stretchMode = HALFTONE) {
        if (!source_) {
            source_.reset(::CreateCompatibleDC(image_.get()));
            sourceSelect_.emplace(source_.get(), picture.bitmap());
        }
        ::SetStretchBltMode(image_.get(), stretchMode);
        ::SetBrushOrgEx(image_.get(), 0, 0, nullptr);
        ::StretchBlt(image_.get(), box.left, box.top, box.right - box.left, box.bottom - box.top, source_.get(), 0, 0,
                     picture.widthPixels(), picture.heightPixels(), SRCCOPY);
        ::InvalidateRect(window_.get(), &box, FALSE);
    }

private:
    static LRESULT CALLBACK handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        const auto* self = reinterpret_cast<MinimalWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_PAINT) {
            const forms::PaintDC paint(window);
            const RECT& update = paint.updateRect();
            ::BitBlt(paint.get(), update.left, update.top, update.right - update.left, update.bottom - update.top,
                     self->image_.get(), update.left, update.top, SRCCOPY);
            return 0;
        }
        if (message == WM_ERASEBKGND) return 1;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    forms::UniqueBitmap bitmap_;
    forms::UniqueMemoryDC image_;
    std::optional<forms::ScopedSelect> select_;
    forms::UniqueWindow window_;
    forms::UniqueMemoryDC source_;
    std::optional<forms::ScopedSelect> sourceSelect_;
};

int firstFrame() {
    // Decoded first, as the saver's pictures are when its window loads.
    const forms::Picture picture = forms::Picture::fromResource(IDR_SAVER_PICTURE_0);
    ::ShowCursor(FALSE);
    MinimalWindow minimal;
    minimal.copyDesktop();
    ::ShowWindow(minimal.window(), SW_SHOW);
    minimal.tint();
    minimal.paint(picture, firstBox);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    return 0;
}

// The saver's window as far as a frame's paint needs it.
class PaintForm : public forms::Form {
public:
    PaintForm()
        : forms::Form({.caption = L"Saver Bench Forms", .borderStyle = forms::BorderStyle::None,
                       .showInTaskbar = false}) {}
};

double microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// Median and mean of count frames. Frame k stands where the saver's frame k
// does on its straight run from the top left corner, over and over.
void report(const char* name, int count, const std::function<void(int)>& frame) {
    std::vector<double> times;
    for (int index = 0; index < count; ++index) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        ::QueryPerformanceCounter(&start);
        frame(1 + index % 60);
        ::QueryPerformanceCounter(&end);
        times.push_back(microseconds(start, end));
    }
    double total = 0;
    for (double time : times) total += time;
    std::sort(times.begin(), times.end());
    std::printf("%s median_us=%.0f mean_us=%.0f frames=%d\n", name, times[times.size() / 2], total / count, count);
    std::fflush(stdout);
}

int paintCost(int count) {
    const forms::ComApartment com;
    const forms::Picture picture = forms::Picture::fromResource(IDR_SAVER_PICTURE_0);

    PaintForm form;
    form.WindowState(forms::vbMaximized);
    form.Load();
    form.AutoRedraw(true);
    form.Show();
    // What a frame does before its yields.
    report("forms-paint", count, [&](int k) {
        forms::Screen.Height();
        forms::Screen.Width();
        form.PaintPicture(picture, 45.0f * k, 40.0f * k, 3200, 4600);
    });
    report("forms-paint+present", count, [&](int k) {
        forms::Screen.Height();
        forms::Screen.Width();
        form.PaintPicture(picture, 45.0f * k, 40.0f * k, 3200, 4600);
        ::UpdateWindow(form.hWnd());
    });
    form.Hide();

    MinimalWindow minimal;
    ::ShowWindow(minimal.window(), SW_SHOW);
    const auto box = [](int k) {
        const RECT moved{firstBox.left + 3 * (k - 1), firstBox.top + 8 * (k - 1) / 3, firstBox.right + 3 * (k - 1),
                         firstBox.bottom + 8 * (k - 1) / 3};
        return moved;
    };
    report("minimal-paint", count, [&](int k) { minimal.paint(picture, box(k)); });
    report("minimal-paint+present", count, [&](int k) {
        minimal.paint(picture, box(k));
        ::UpdateWindow(minimal.window());
    });
    // What the halftone resampling costs of that.
    report("minimal-paint-coloroncolor", count, [&](int k) { minimal.paint(picture, box(k), COLORONCOLOR); });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "first-frame") {
            const forms::ComApartment com;
            return firstFrame();
        }
        if (mode == "paint-cost" && argc > 2) return paintCost(std::max(1, std::atoi(argv[2])));
    } catch (const forms::RuntimeError& error) {
        std::fprintf(stderr, "runtime error %d: %s\n", error.number(), error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: saver_bench_probe first-frame | paint-cost FRAMES\n");
    return 2;
}
