#include "XScreen.h"

#include "HarnessError.h"
#include "Waiting.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <bit>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace e2e {
namespace {

// Another client's window may vanish between two requests about it; while a
// trap is set, the error that causes is recorded instead of ending the
// process, as Xlib's default handler would.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display) {
        // Errors from earlier requests must arrive while the previous handler is still in place,
        // or this trap would count them as its own.
        XSync(display_, False);
        lastError_ = Success;
        previous_ = XSetErrorHandler(&record);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    ~ErrorTrap() {
        // Collects errors still on their way before the previous handler, which may end the
        // process, takes over again.
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }

    // Whether a request since the trap was set (or since the last call)
    // failed.
    bool failed() {
        // Xlib buffers requests and errors come back later, so without this round trip a failure
        // could go unnoticed.
        XSync(display_, False);
        return std::exchange(lastError_, Success) != Success;
    }

private:
    static int record(Display*, XErrorEvent* event) {
        lastError_ = event->error_code;
        return 0;
    }

    // Static because an Xlib error handler is a plain function with no argument for an object of
    // ours. Setting a second trap inside a first would clear the first one's record.
    static inline int lastError_ = Success;
    Display* display_;
    XErrorHandler previous_;
};

struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};
template <typename T>
using XFreed = std::unique_ptr<T, XFreeDeleter>;

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImageHandle = std::unique_ptr<XImage, ImageDestroyer>;

// A server resource freed with Free(display, handle).
template <typename Handle, auto Free>
class ServerResource {
public:
    // The display is only borrowed and must still be open when the resource is destroyed.
    ServerResource(Display* display, Handle handle) : display_(display), handle_(handle) {}
    ServerResource(const ServerResource&) = delete;
    ServerResource& operator=(const ServerResource&) = delete;
    ~ServerResource() { Free(display_, handle_); }
    Handle get() const { return handle_; }

private:
    Display* display_;
    Handle handle_;
};
using PixmapHandle = ServerResource<Pixmap, &XFreePixmap>;
using GcHandle = ServerResource<GC, &XFreeGC>;

// One of a TrueColor visual's channels: where its bits sit in a pixel value
// and how many there are.
class Channel {
public:
    // The mask must be nonzero and its bits adjacent. 0xF800 gives a shift of 11 and, with five
    // bits, a maximum of 31; a zero mask would make read divide by zero.
    explicit Channel(unsigned long mask)
        : mask_(mask), shift_(std::countr_zero(mask)), maximum_((1ul << std::popcount(mask)) - 1) {}

    // Scales to 0..255, and adding half the divisor rounds to the nearest value. With five bits,
    // 16 becomes (16 * 255 + 15) / 31 = 132.
    std::uint8_t read(unsigned long pixel) const {
        return static_cast<std::uint8_t>((((pixel & mask_) >> shift_) * 255 + maximum_ / 2) / maximum_);
    }
    // The reverse of read, rounded the same way: with five bits, 132 becomes (132 * 31 + 127) /
    // 255 = 16, so the value read from 16 leads back to 16.
    unsigned long compose(std::uint8_t value) const {
        return (((value * maximum_ + 127) / 255) << shift_) & mask_;
    }

private:
    unsigned long mask_;
    int shift_;
    unsigned long maximum_;
};

struct Channels {
    Channel red;
    Channel green;
    Channel blue;
};

// Rejects visuals whose pixels are indexes into a colour map, as well as empty masks, before a
// Channel is built from them.
Channels channelsOf(const Visual* visual) {
    if (visual->c_class != TrueColor || !visual->red_mask || !visual->green_mask || !visual->blue_mask) {
        throw HarnessError("the display's visual is not TrueColor");
    }
    return {Channel(visual->red_mask), Channel(visual->green_mask), Channel(visual->blue_mask)};
}

struct NameAtoms {
    Atom netWmName;
    Atom utf8String;
};

// Prefers the UTF-8 _NET_WM_NAME and falls back on the older WM_NAME. Returns nothing for a window
// without either, and also for one that has vanished, provided the caller has set an ErrorTrap.
std::optional<std::string> windowName(Display* display, const NameAtoms& atoms, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so 4096 allows names of up to 16384 bytes.
    if (XGetWindowProperty(display, window, atoms.netWmName, 0, 4096, False, atoms.utf8String, &type, &format,
                           &count, &remaining, &data) == Success &&
        data) {
        // Takes ownership before the type is looked at, so the data is freed even when it is not
        // used.
        const XFreed<unsigned char> owned(data);
        if (type == atoms.utf8String && format == 8) {
            return std::string(reinterpret_cast<const char*>(data), count);
        }
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const XFreed<char> owned(name);
        return std::string(name);
    }
    return std::nullopt;
}

void collectWindowsNamed(Display* display, const NameAtoms& atoms, Window window, std::string_view name,
                         std::vector<Window>& found) {
    // A window without a name compares unequal to every name, the empty one included.
    if (windowName(display, atoms, window) == name) found.push_back(window);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    // A window that vanished during the walk is skipped with its subtree, and the search goes on
    // with its siblings.
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    const XFreed<Window> owned(children);
    for (unsigned index = 0; index < count; ++index) {
        collectWindowsNamed(display, atoms, children[index], name, found);
    }
}

// Every window so named, parents before children and siblings bottom first.
std::vector<Window> windowsNamed(Display* display, std::string_view name) {
    // Looked up once for the whole walk, as each lookup can cost a round trip to the server.
    const NameAtoms atoms{XInternAtom(display, "_NET_WM_NAME", False),
                          XInternAtom(display, "UTF8_STRING", False)};
    ErrorTrap trap(display);
    std::vector<Window> found;
    collectWindowsNamed(display, atoms, DefaultRootWindow(display), name, found);
    return found;
}

// IsViewable means that the window and all its ancestors are mapped; a mapped window inside an
// unmapped one does not count. A window that has vanished gives false.
bool viewable(Display* display, Window window) {
    ErrorTrap trap(display);
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

void XScreen::DisplayCloser::operator()(_XDisplay* display) const { XCloseDisplay(display); }

XScreen::XScreen(const WineSession& session)
    : display_(XOpenDisplay(session.display.c_str())), displayName_(session.display) {
    if (!display_) throw HarnessError("cannot open X display " + session.display);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // If this throws, display_ is already constructed, so the connection is closed.
    if (!XTestQueryExtension(display_.get(), &event, &error, &major, &minor)) {
        throw HarnessError("X display " + displayName_ + " has no XTest extension");
    }
}

int XScreen::width() const { return DisplayWidth(display_.get(), DefaultScreen(display_.get())); }

int XScreen::height() const { return DisplayHeight(display_.get(), DefaultScreen(display_.get())); }

std::optional<WindowId> XScreen::findWindow(std::string_view name) {
    const std::vector<Window> found = windowsNamed(display_.get(), name);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<WindowId> XScreen::viewableWindows(std::string_view name) {
    std::vector<WindowId> shown;
    for (const Window window : windowsNamed(display_.get(), name)) {
        if (viewable(display_.get(), window)) shown.push_back(window);
    }
    return shown;
}

std::optional<WindowId> XScreen::viewableWindow(std::string_view name) {
    const std::vector<WindowId> shown = viewableWindows(name);
    if (shown.empty()) return std::nullopt;
    return shown.front();
}

std::optional<WindowId> XScreen::waitForWindow(std::string_view name, std::chrono::milliseconds timeout) {
    std::optional<WindowId> shown;
    // Each check overwrites shown, so after a timeout it holds nothing and the result of waitUntil
    // is not needed.
    waitUntil([&] { return (shown = viewableWindow(name)).has_value(); }, timeout);
    return shown;
}

// Also true at once when no such window has appeared yet, so wait for the window first if its
// closing is what matters.
bool XScreen::waitForWindowGone(std::string_view name, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return !viewableWindow(name); }, timeout);
}

Rectangle XScreen::geometry(WindowId window) {
    Display* display = display_.get();
    ErrorTrap trap(display);
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = None;
    // The position in the attributes is relative to the parent, so the window's inner corner (0,
    // 0) is translated to the root instead. A child at (5, 5) in a borderless parent at (100, 50)
    // gives (105, 55).
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) ||
        trap.failed()) {
        throw HarnessError("window " + std::to_string(window) + " is gone");
    }
    return {x, y, attributes.width, attributes.height};
}

RgbImage XScreen::grab(int x, int y, int width, int height) {
    // The server refuses to read beyond the root window, so the area must lie wholly on the
    // screen. On a screen 800 wide, x = 760 allows a width of 40 but not 41.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > this->width() ||
        y + height > this->height()) {
        throw HarnessError("cannot grab " + std::to_string(width) + "x" + std::to_string(height) + " at (" +
                           std::to_string(x) + ", " + std::to_string(y) + ") from a " +
                           std::to_string(this->width()) + "x" + std::to_string(this->height()) + " screen");
    }
    Display* display = display_.get();
    const Channels channels = channelsOf(DefaultVisual(display, DefaultScreen(display)));
    ErrorTrap trap(display);
    const ImageHandle image(XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), AllPlanes, ZPixmap));
    if (!image || trap.failed()) throw HarnessError("cannot read the screen of display " + displayName_);
    RgbImage result(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // XGetPixel hides the image's byte order and bits per pixel, so only the channel masks
            // matter here.
            const unsigned long pixel = XGetPixel(image.get(), column, row);
            result.setPixel(
                column, row,
                {channels.red.read(pixel), channels.green.read(pixel), channels.blue.read(pixel)});
        }
    }
    return result;
}

RgbImage XScreen::grab(const Rectangle& area) { return grab(area.x, area.y, area.width, area.height); }

RgbImage XScreen::grabScreen() { return grab(0, 0, width(), height()); }

void XScreen::setRootPattern(const RgbImage& image) {
    if (image.width() == 0 || image.height() == 0) {
        throw HarnessError("an empty picture cannot cover the root window");
    }
    Display* display = display_.get();
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const Channels channels = channelsOf(visual);
    const unsigned depth = static_cast<unsigned>(DefaultDepth(display, screen));
    const unsigned width = static_cast<unsigned>(image.width());
    const unsigned height = static_cast<unsigned>(image.height());

    // The 32 pads each row to a multiple of 32 bits, and the final 0 lets Xlib work out the bytes
    // per row. Three pixels of 16 bits take 6 bytes and are padded to 8, which is why the
    // allocation uses bytes_per_line and not the width.
    const ImageHandle picture(
        XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, width, height, 32, 0));
    if (!picture) throw HarnessError("cannot make an X image for the root window's background");
    // XDestroyImage frees the pixels with free(), so they come from malloc.
    picture->data =
        static_cast<char*>(std::malloc(static_cast<std::size_t>(picture->bytes_per_line) * height));
    if (!picture->data) throw HarnessError("out of memory for the root window's background");
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb colour = image.pixel(x, y);
            XPutPixel(picture.get(), x, y,
                      channels.red.compose(colour.red) | channels.green.compose(colour.green) |
                          channels.blue.compose(colour.blue));
        }
    }

    const Window root = RootWindow(display, screen);
    ErrorTrap trap(display);
    {
        // The inner block frees the pixmap and the graphics context before failed() is asked, so
        // errors from freeing them are counted too.
        const PixmapHandle background(display, XCreatePixmap(display, root, width, height, depth));
        const GcHandle context(display, XCreateGC(display, background.get(), 0, nullptr));
        XPutImage(display, background.get(), context.get(), picture.get(), 0, 0, 0, 0, width, height);
        // The window keeps the pixmap as long as it is its background.
        XSetWindowBackgroundPixmap(display, root, background.get());
    }
    // Setting a background changes nothing on screen by itself; clearing the window paints it.
    XClearWindow(display, root);
    if (trap.failed()) {
        throw HarnessError("cannot set the root window's background on display " + displayName_);
    }
}

void XScreen::movePointer(int x, int y) {
    Display* display = display_.get();
    // The last argument of the XTest calls is a delay in milliseconds. CurrentTime is 0, so the
    // event happens without one.
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

void XScreen::pressButton(unsigned button) {
    XTestFakeButtonEvent(display_.get(), button, True, CurrentTime);
    XSync(display_.get(), False);
}

void XScreen::releaseButton(unsigned button) {
    XTestFakeButtonEvent(display_.get(), button, False, CurrentTime);
    XSync(display_.get(), False);
}

// Acts wherever the pointer is, so call movePointer first.
void XScreen::click(unsigned button) {
    pressButton(button);
    releaseButton(button);
}

void XScreen::pressKey(unsigned long keysym) {
    Display* display = display_.get();
    const KeyCode key = XKeysymToKeycode(display, keysym);
    // 0 is no valid keycode; XKeysymToKeycode gives it when the keyboard layout lacks the keysym.
    if (key == 0) {
        throw HarnessError("no key on display " + displayName_ + " gives keysym " + std::to_string(keysym));
    }
    // Compares the key's plain and shifted meanings in the first layout group. XK_A is only the
    // shifted meaning of its key and needs Shift; XK_a is the plain one and does not.
    const bool shifted =
        XkbKeycodeToKeysym(display, key, 0, 0) != keysym && XkbKeycodeToKeysym(display, key, 0, 1) == keysym;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    // Shift goes up after the key does; left down, it would alter all later input.
    if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
}

void XScreen::focusWindow(WindowId window) {
    Display* display = display_.get();
    ErrorTrap trap(display);
    // The server refuses the focus to a window that is not viewable, so wait for the window to
    // show before calling this. With RevertToParent the focus passes to the nearest viewable
    // ancestor if the window is later hidden.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    if (trap.failed()) {
        throw HarnessError("window " + std::to_string(window) + " cannot take the input focus");
    }
}

bool XScreen::pointerHidden() {
    Display* display = display_.get();
    int event = 0;
    int error = 0;
    int major = 4;
    int minor = 0;
    // XFixes answers requests only from a client that has told it its version.
    if (!XFixesQueryExtension(display, &event, &error) || !XFixesQueryVersion(display, &major, &minor)) {
        throw HarnessError("X display " + displayName_ + " has no XFixes extension");
    }
    const XFreed<XFixesCursorImage> cursor(XFixesGetCursorImage(display));
    if (!cursor) throw HarnessError("cannot read the pointer's image on display " + displayName_);
    // The top byte of each pixel is its alpha: 0xFF000000 gives 255 and is visible, 0x00FFFFFF
    // gives 0. One visible pixel settles the answer, and an image without pixels counts as hidden.
    const std::size_t count = static_cast<std::size_t>(cursor->width) * cursor->height;
    for (std::size_t index = 0; index < count; ++index) {
        // Each pixel is ARGB in the low 32 bits.
        if ((cursor->pixels[index] >> 24 & 0xff) != 0) return false;
    }
    return true;
}

}  // namespace e2e
