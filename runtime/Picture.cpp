#include "runtime/Picture.h"

#include "runtime/Values.h"

#include <wincodec.h>

#include <cstring>

namespace forms {

namespace {

[[noreturn]] void pictureFailed() { errors::raise(errors::PictureFailed); }

void check(HRESULT result) {
    if (FAILED(result)) pictureFailed();
}

}  // namespace

// The address put in pixels points into the DIB section, so it is valid only while a Picture still
// holds this bitmap.
Picture Picture::fromNewBitmap(int width, int height, void** pixels) {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->handle = newTopDownBitmap(width, height, pixels);
    if (!bitmap->handle) errors::raise(errors::OutOfMemory);
    bitmap->width = width;
    bitmap->height = height;
    Picture picture;
    picture.bitmap_ = std::move(bitmap);
    return picture;
}

Picture Picture::fromResource(int resourceId) {
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /*RT_RCDATA*/);
    if (!resource) pictureFailed();
    const HGLOBAL loaded = ::LoadResource(module, resource);  // resources need no release
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) pictureFailed();
    return fromJpeg(data, ::SizeofResource(module, resource));
}

Picture Picture::fromJpeg(const void* data, std::size_t size) {
    ComPtr<IWICImagingFactory> factory;
    check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                             factory.putVoid()));
    ComPtr<IWICStream> stream;
    check(factory->CreateStream(stream.put()));
    // The stream reads the caller's bytes in place; they outlive the decode.
    check(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size)));
    // Every picture is JPEG: the JPEG codec itself, no search of the
    // registered decoders.
    ComPtr<IWICBitmapDecoder> decoder;
    check(::CoCreateInstance(CLSID_WICJpegDecoder, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                             decoder.putVoid()));
    check(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand));
    ComPtr<IWICBitmapFrameDecode> frame;
    check(decoder->GetFrame(0, frame.put()));
    ComPtr<IWICFormatConverter> converter;
    check(factory->CreateFormatConverter(converter.put()));
    check(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                WICBitmapPaletteTypeCustom));
    UINT width = 0;
    UINT height = 0;
    check(converter->GetSize(&width, &height));
    if (width == 0 || height == 0) pictureFailed();

    void* pixels = nullptr;
    Picture picture = fromNewBitmap(static_cast<int>(width), static_cast<int>(height), &pixels);
    const UINT stride = width * 4;
    check(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels)));
    return picture;
}

Picture Picture::copyOf(HDC source, int width, int height) {
    void* pixels = nullptr;
    Picture picture = fromNewBitmap(width, height, &pixels);
    const UniqueMemoryDC target(::CreateCompatibleDC(source));
    if (!target) pictureFailed();
    const ScopedSelect select(target.get(), picture.bitmap());
    if (!select || !::BitBlt(target.get(), 0, 0, width, height, source, 0, 0, SRCCOPY)) pictureFailed();
    return picture;
}

int Picture::widthPixels() const { return bitmap_ ? bitmap_->width : 0; }
int Picture::heightPixels() const { return bitmap_ ? bitmap_->height : 0; }
HBITMAP Picture::bitmap() const { return bitmap_ ? bitmap_->handle.get() : nullptr; }

void Picture::drawScaled(HDC target, int left, int top, int width, int height) const {
    if (!bitmap_) pictureFailed();
    const UniqueMemoryDC source(::CreateCompatibleDC(target));
    if (!source) pictureFailed();
    const ScopedSelect select(source.get(), bitmap());
    // HALFTONE needs the brush origin reset; both are given back afterwards.
    const ScopedStretchMode mode(target, HALFTONE);
    const ScopedBrushOrigin origin(target, 0, 0);
    if (!select || !mode || !origin ||
        !::StretchBlt(target, left, top, width, height, source.get(), 0, 0, bitmap_->width, bitmap_->height, SRCCOPY))
        pictureFailed();
}

}  // namespace forms
