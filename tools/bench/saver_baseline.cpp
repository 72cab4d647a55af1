// The saver's start-up work done directly on Win32, as a yardstick for the
// forms runtime: a borderless topmost window over the screen that shows the
// desktop's copy, tinted, with the first picture scaled into the first
// frame's box. It then waits for a click or a key.

#include "assets/resource_ids.h"
#include "runtime/Win32Handles.h"

#include <wincodec.h>

namespace {

constexpr wchar_t windowClassName[] = L"QuessaBaseline";
// The mask pen mode ANDs this colour with the desktop bit by bit, so white turns into exactly this
// tint and (200, 100, 50) into (136, 64, 50); no channel can get brighter.
constexpr COLORREF tint = RGB(170, 210, 250);
// The saver's first frame in twips: the box 3,200 x 4,600 at (45, 40).
constexpr int boxLeftTwips = 45;
constexpr int boxTopTwips = 40;
constexpr int boxWidthTwips = 3200;
constexpr int boxHeightTwips = 4600;

// An empty bitmap is the mark of failure, and the size is meaningful only beside a bitmap that is
// set.
struct DecodedPicture {
    forms::UniqueBitmap bitmap;
    UINT width = 0;
    UINT height = 0;
};

// One WIC decode of an RCDATA JPEG into a 32-bit DIB section; empty on failure.
DecodedPicture decodeResourceJpeg(int resourceId) {
    const HMODULE module = ::GetModuleHandleW(nullptr);
    // Each lookup runs only if the one before it succeeded, so the single null test on data covers
    // all three. The bytes belong to the loaded module and are not freed here.
    const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /*RT_RCDATA*/);
    const HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) return {};

    forms::ComPtr<IWICImagingFactory> factory;
    forms::ComPtr<IWICStream> stream;
    forms::ComPtr<IWICBitmapDecoder> decoder;
    forms::ComPtr<IWICBitmapFrameDecode> frame;
    forms::ComPtr<IWICFormatConverter> converter;
    DecodedPicture picture;
    // The chain stops at the first failure, so no step calls through an interface pointer that an
    // earlier step left empty. The stream reads the resource's memory in place rather than copying
    // it.
    const bool converted =
        SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                     factory.putVoid())) &&
        SUCCEEDED(factory->CreateStream(stream.put())) &&
        SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)),
                                               ::SizeofResource(module, resource))) &&
        SUCCEEDED(::CoCreateInstance(CLSID_WICJpegDecoder, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                     decoder.putVoid())) &&
        SUCCEEDED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) &&
        SUCCEEDED(decoder->GetFrame(0, frame.put())) && SUCCEEDED(factory->CreateFormatConverter(converter.put())) &&
        SUCCEEDED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                        0.0, WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&picture.width, &picture.height));
    if (!converted) return {};

    void* pixels = nullptr;
    picture.bitmap = forms::newTopDownBitmap(static_cast<int>(picture.width), static_cast<int>(picture.height), &pixels);
    // Four bytes a pixel keep every row DWORD-aligned, so a DIB row has no padding and this is its
    // true length. WIC delivers the top row first, which is why the bitmap must be top-down.
    const UINT stride = picture.width * 4;
    if (!picture.bitmap ||
        FAILED(converter->CopyPixels(nullptr, stride, stride * picture.height, static_cast<BYTE*>(pixels))))
        return {};
    return picture;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            // The create parameter is WinMain's frame; storing it this early means it is there
            // before the first WM_PAINT. The break leads on to DefWindowProcW, whose result lets
            // the creation continue.
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            break;
        }
        case WM_PAINT: {
            const auto* frame = reinterpret_cast<const forms::MemoryBitmap*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
            const forms::PaintDC paint(window);
            // The frame and the client area have the same size and origin, so one set of
            // coordinates serves as both source and destination.
            const RECT& area = paint.updateRect();
            ::BitBlt(paint.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, frame->dc(),
                     area.left, area.top, SRCCOPY);
            return 0;
        }
        // A click or a key ends it when run by hand; the driver kills it.
        case WM_LBUTTONDOWN:
        case WM_KEYDOWN:
            ::PostQuitMessage(0);
            return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Composes the whole picture in memory before any window exists, then shows it and pumps messages.
// Exit codes 1 to 4 tell which stage failed: frame, picture, window class or window.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // CoCreateInstance needs COM initialised on this thread, so this comes before the decode and
    // outlasts it.
    const forms::ComApartment com;
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);

    forms::MemoryBitmap frame(width, height);
    if (!frame) return 1;
    {
        // Copied before the window is created, or the window would cover the desktop it is meant
        // to show.
        const forms::WindowDC desktop(::GetDesktopWindow());
        ::BitBlt(frame.dc(), 0, 0, width, height, desktop.get(), 0, 0, SRCCOPY);
    }
    {
        // Rectangle outlines with the pen and fills with the brush, so both carry the tint or the
        // outermost pixels would differ. Locals are destroyed in reverse order, which deselects
        // both before they are deleted.
        const forms::UniquePen pen(::CreatePen(PS_SOLID, 1, tint));
        const forms::UniqueBrush brush(::CreateSolidBrush(tint));
        const forms::ScopedSelect selectPen(frame.dc(), pen.get());
        const forms::ScopedSelect selectBrush(frame.dc(), brush.get());
        const forms::ScopedDrawMode mode(frame.dc(), R2_MASKPEN);
        ::Rectangle(frame.dc(), 0, 0, width, height);
    }

    const DecodedPicture picture = decodeResourceJpeg(IDR_SAVER_PICTURE_0);
    if (!picture.bitmap) return 2;
    {
        const int dotsPerInch = ::GetDeviceCaps(frame.dc(), LOGPIXELSX);
        // A twip is 1/1440 inch, and MulDiv rounds to nearest. Sizes are taken as differences of
        // rounded edges: at 96 dpi the top is 3 and the bottom 309, giving 306 rows, where
        // converting 4600 directly would give 307.
        const auto pixelsOf = [dotsPerInch](int twips) { return ::MulDiv(twips, dotsPerInch, 1440); };
        const int left = pixelsOf(boxLeftTwips);
        const int top = pixelsOf(boxTopTwips);
        const forms::UniqueMemoryDC source(::CreateCompatibleDC(frame.dc()));
        const forms::ScopedSelect selectPicture(source.get(), picture.bitmap.get());
        ::SetStretchBltMode(frame.dc(), HALFTONE);
        ::SetBrushOrgEx(frame.dc(), 0, 0, nullptr);  // HALFTONE needs it reset
        ::StretchBlt(frame.dc(), left, top, pixelsOf(boxLeftTwips + boxWidthTwips) - left,
                     pixelsOf(boxTopTwips + boxHeightTwips) - top, source.get(), 0, 0,
                     static_cast<int>(picture.width), static_cast<int>(picture.height), SRCCOPY);
    }

    // Zeroing leaves the background brush null, so nothing is erased to a plain colour before the
    // frame is drawn.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = windowClassName;
    if (!::RegisterClassExW(&windowClass)) return 3;
    // The window only borrows the frame; being declared after it, it is destroyed first.
    const forms::UniqueWindow window(::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClassName,
                                                       L"Saver Baseline", WS_POPUP, 0, 0, width, height, nullptr,
                                                       nullptr, instance, &frame));
    if (!window) return 4;
    ::ShowWindow(window.get(), SW_SHOW);
    ::UpdateWindow(window.get());

    // GetMessageW gives 0 for WM_QUIT and -1 on error, and the comparison ends the loop on both.
    // Keys are handled as WM_KEYDOWN, so no translation to characters is needed.
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    return 0;
}
