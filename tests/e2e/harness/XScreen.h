#pragma once
// One connection to a session's X display: finding Wine's windows, reading
// and setting pixels, and the user's input through XTest.
//
// There is no window manager on Xvfb, so Wine's top-level windows are
// children of the root window, undecorated, and the X name of each is its
// Windows title. Every input call syncs, so it has reached the server when
// the call returns. Keysyms are X's: include <X11/keysym.h> for XK_Return,
// XK_Tab, XK_Escape, XK_a and the rest.

#include "Rectangle.h"
#include "RgbImage.h"
#include "TestEnvironment.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _XDisplay;

namespace e2e {

// An X window id.
using WindowId = unsigned long;

class XScreen {
public:
    explicit XScreen(const WineSession& session);

    int width() const;
    int height() const;

    // The first window so named anywhere in the tree, mapped or not.
    std::optional<WindowId> findWindow(std::string_view name);
    // Every mapped and viewable window so named: two instances of a program
    // show windows of one title.
    std::vector<WindowId> viewableWindows(std::string_view name);
    // A window so named that is mapped and viewable.
    std::optional<WindowId> waitForWindow(std::string_view name, std::chrono::milliseconds timeout);
    // True once no window so named is viewable: destroyed or unmapped.
    bool waitForWindowGone(std::string_view name, std::chrono::milliseconds timeout);
    // The window's inside in root coordinates; throws when it is gone.
    Rectangle geometry(WindowId window);

    // What the screen shows there, windows included.
    RgbImage grab(int x, int y, int width, int height);
    RgbImage grab(const Rectangle& area);
    RgbImage grabScreen();
    // Makes image the root window's background and repaints it, so that
    // Wine's copy of the desktop (BitBlt from GetDC(GetDesktopWindow())) sees
    // it. A picture smaller than the screen repeats across it.
    void setRootPattern(const RgbImage& image);

    // Moves the pointer; moving it to where it already is sends no motion.
    void movePointer(int x, int y);
    void pressButton(unsigned button);
    void releaseButton(unsigned button);
    void click(unsigned button);
    // Presses and releases the key, with Shift held for a keysym that needs it
    // (XK_A). The window with the input focus takes it: see focusWindow.
    void pressKey(unsigned long keysym);
    // Gives window the input focus; Wine takes keys only after this.
    void focusWindow(WindowId window);
    // True when every pixel of the pointer's current image is transparent, as
    // when the window under it has hidden the cursor.
    bool pointerHidden();

private:
    struct DisplayCloser {
        void operator()(_XDisplay* display) const;
    };

    std::optional<WindowId> viewableWindow(std::string_view name);

    std::unique_ptr<_XDisplay, DisplayCloser> display_;
    std::string displayName_;
};

}  // namespace e2e
